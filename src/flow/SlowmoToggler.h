// Switches the game between normal speed and slow motion (a wired event calls Slowmo).
#pragma once
#include "platform/core/Component.h"

namespace ra {

class SlowmoToggler : public Component {
 public:
  /// Time scale 0.25 when slowmo, else 1.
  void Slowmo(bool slowmo);
};

}  // namespace ra
