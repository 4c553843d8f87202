// A prototyping mover: slides its node on the horizontal plane from the "Horizontal" and
// "Vertical" input axes (arrows or W, A, S, D); the axes' own smoothing eases it in and out.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class Tesk_WASD_Controller : public Component {
 public:
  /// World units per second at full axis deflection.
  float speed = 0.5f;

  /// One frame of motion; the height never changes.
  void Move();

  void onFrame() override { Move(); }
};

}  // namespace ra
