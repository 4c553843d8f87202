#include "platform/anim/AnimatorSystem.h"

#include <algorithm>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

namespace ra {

void AnimatorSystem::afterOnAfterFrame() {
  float dt = engine_->time().deltaTime;
  // By index: posing never enables or disables components, but stay safe if a node hook does.
  for (size_t i = 0; i < animators_.size(); ++i) animators_[i]->advance(dt);
}

void AnimatorSystem::add(Animator& a) {
  if (std::find(animators_.begin(), animators_.end(), &a) == animators_.end()) animators_.push_back(&a);
}

void AnimatorSystem::remove(Animator& a) { std::erase(animators_, &a); }

}  // namespace ra
