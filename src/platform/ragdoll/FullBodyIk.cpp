#include "platform/ragdoll/FullBodyIk.h"

#include "platform/core/Engine.h"
#include "platform/ragdoll/FullBodyIkSystem.h"
#include "platform/ragdoll/TwoBoneIk.h"

namespace ra {

void FullBodyIk::onEnable() { engine().subsystem<FullBodyIkSystem>().add(*this); }

void FullBodyIk::onDisable() {
  if (auto* s = engine().findSubsystem<FullBodyIkSystem>()) s->remove(*this);
  // Give the animated pose back now rather than at the next animator pass.
  Node* bones[2] = {upperArm.get(), forearm.get()};
  if (hasWritten_)
    for (int i = 0; i < 2; ++i)
      if (bones[i] && bones[i]->localRotation() == written_[i]) bones[i]->setLocalRotation(input_[i]);
  hasWritten_ = false;
}

void FullBodyIk::solve() {
  Node* bones[2] = {upperArm.get(), forearm.get()};
  Node* end = hand.get();
  Node* target = goal.get();
  if (!bones[0] || !bones[1] || !end || !target) return;
  for (int i = 0; i < 2; ++i) {
    // A bone still holding our last result was not re-posed this frame: solve from its input again.
    if (hasWritten_ && bones[i]->localRotation() == written_[i])
      bones[i]->setLocalRotation(input_[i]);
    else
      input_[i] = bones[i]->localRotation();
  }
  Vector3 polePos = pole ? pole->position() : bones[1]->position();
  TwoBoneIkResult r = solveTwoBoneIk(bones[0]->position(), bones[1]->position(), end->position(),
                                     target->position(), polePos);
  float w = clamp01(weight);
  Quaternion upper = Quaternion::slerp(Quaternion::identity(), r.upperDelta, w);
  bones[0]->setRotation(upper * bones[0]->rotation());
  // The lower delta was found for the full upper turn; at partial weight aim from where we are now.
  Quaternion lower = r.lowerDelta;
  if (w < 1) {
    Vector3 e = bones[1]->position();
    Vector3 h = end->position();
    Vector3 want = Vector3::lerp(h, r.hand, w);
    lower = Quaternion::fromToRotation(h - e, want - e);
  }
  bones[1]->setRotation(lower * bones[1]->rotation());
  for (int i = 0; i < 2; ++i) written_[i] = bones[i]->localRotation();
  hasWritten_ = true;
}

}  // namespace ra
