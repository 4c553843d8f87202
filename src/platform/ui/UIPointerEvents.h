// Wired UI pointer events on a node: the event system calls them when the pointer goes down on,
// goes up after pressing, or clicks the node's graphic (or a graphic below it without its own
// handler).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/WiredEvent.h"
#include "platform/ui/PointerEventData.h"

namespace ra {

class UIPointerEvents : public Component {
 public:
  WiredEvent<PointerEventData> onPointerDown;
  WiredEvent<PointerEventData> onPointerUp;
  WiredEvent<PointerEventData> onPointerClick;
};

}  // namespace ra
