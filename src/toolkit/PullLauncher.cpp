#include "toolkit/PullLauncher.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/UIRect.h"
#include "toolkit/Tesk_PullControls.h"

namespace ra {

void PullLauncher::onFrame() {
  Tesk_PullControls* pull = Pull.get();
  if (!pull) return;
  // The pull ends in the release frame, before or after this call; what it was a frame ago counts.
  if (pull->HasValidPull() && pull->FromKnobImgRect && pull->ToKnobImgRect && pull->GetCurPullDir() != Vector2{}) {
    float len = (pull->ToKnobImgRect->anchoredPosition() - pull->FromKnobImgRect->anchoredPosition()).length();
    float span = pull->MaxPull - pull->MinPull;
    strength_ = span > 0 ? std::clamp((len - pull->MinPull) / span, 0.0f, 1.0f) : 1;
    dir_ = pull->GetCurPullDir();
    armed_ = true;
  }
  if (armed_ && engine().subsystem<InputSystem>().input().pointerUp()) {
    armed_ = false;
    Launch(dir_, strength_);
  }
}

Node* PullLauncher::Launch(Vector2 dir, float strength) {
  Node* from = LaunchPoint.get();
  if (!from || Projectile.empty()) return nullptr;
  // Pulling toward the bottom of the screen throws away from the camera: the opposite of the pull.
  Vector3 way = Vector3{-dir.x, Lift, -dir.y}.normalized();
  Node* thrown = Projectile.instantiate(engine(), nullptr, from->position(), from->rotation());
  if (!thrown) return nullptr;
  ++Launched;
  float speed = MaxSpeed * (0.25f + 0.75f * strength);
  if (RigidBody* body = thrown->getComponent<RigidBody>()) body->setVelocity(way * speed);
  Log::log("launched " + thrown->name);
  return thrown;
}

}  // namespace ra
