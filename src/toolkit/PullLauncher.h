// A slingshot on pull controls: while a pull is valid it remembers the pull's direction and
// strength, and when the pointer lets go it launches a new projectile from the launch point the
// opposite way across the ground, faster the harder the pull. The playground's thrower.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/data/TemplateRef.h"

namespace ra {

class Tesk_PullControls;

class PullLauncher : public Component {
 public:
  Ref<Tesk_PullControls> Pull;
  /// What is thrown: a template with a rigid body on its root.
  TemplateRef Projectile;
  /// Where projectiles start.
  Ref<Node> LaunchPoint;
  /// Launch speed at full pull (world units per second); a pull at MinPull throws at a quarter of it.
  float MaxSpeed = 18;
  /// Upward part of the launch direction before it is normalised.
  float Lift = 0.35f;
  /// Projectiles launched so far.
  int Launched = 0;

  /// Launches one projectile for a pull in canvas direction dir with strength 0..1.
  Node* Launch(Vector2 dir, float strength);

  void onFrame() override;

 private:
  bool armed_ = false;
  Vector2 dir_;
  float strength_ = 0;
};

}  // namespace ra
