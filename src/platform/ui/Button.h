// Buttons: a click on the node's graphic (press and release over the same button) invokes the
// editor-wired click event.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/WiredEvent.h"

namespace ra {

class Button : public Component {
 public:
  /// A non-interactable button ignores presses.
  bool interactable = true;
  /// Called on each click, wired in data or by code.
  WiredEvent<> onClick;

  /// Clicks the button from code (as a player's click would, when interactable and active).
  void press();
};

}  // namespace ra
