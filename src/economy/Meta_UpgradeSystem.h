// Opens and closes the meta screen; closing it starts the level through the level screen.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Canvas;

class Meta_UpgradeSystem : public Component {
 public:
  /// The meta screen.
  Ref<Canvas> MetaCanvas;

  void OpenMeta();
  /// Hides the meta screen and starts the level.
  void CloseMeta();
};

}  // namespace ra
