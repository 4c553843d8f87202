// Confetti over a panel: each time the node becomes active, its child pieces (UI rectangles made
// with the panel, so nothing is created) burst up from the node's centre, tumble and fall for
// Lifetime seconds, then hide. The draws come from a generator seeded with Seed, so every burst is
// the same and runs stay a function of their inputs; the pieces run on unscaled time, so a last
// kill's slow motion does not hold them in the air.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class UIRect;

class ConfettiBurst : public Component {
 public:
  /// Canvas units per second of a piece's launch, from the slowest to the fastest.
  Vector2 Speed{700, 1400};
  /// Widest angle (degrees) a piece leaves at from straight up.
  float Spread = 70;
  /// Canvas units per second squared pulling the pieces down.
  float Gravity = 1800;
  /// Seconds from the burst until the pieces hide.
  float Lifetime = 2.2f;
  int Seed = 7;

  void onEnable() override;
  void onFrame() override;

 private:
  struct Piece {
    Ref<UIRect> rect;
    Vector2 position, velocity;
    float angle = 0, spin = 0;
  };
  std::vector<Piece> pieces_;
  float age_ = 0;
};

}  // namespace ra
