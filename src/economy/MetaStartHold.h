// On the meta screen: while it is open the level screen stops detecting the start by itself, so
// presses on the screen's buttons do not start the level; closing it (CloseMeta) starts it.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class MetaStartHold : public Component {
 public:
  void onEnable() override;
  void onDisable() override;

 private:
  bool held_ = false;
  bool detected_ = true;
};

}  // namespace ra
