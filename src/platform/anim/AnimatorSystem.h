// Runs the live animators after the after-all-updates calls, so that every clip pose of a frame is
// in place before the IK and the camera rig read it.
#pragma once
#include <vector>

#include "platform/core/Subsystem.h"

namespace ra {

class Animator;
class Engine;

class AnimatorSystem final : public Subsystem {
 public:
  explicit AnimatorSystem(Engine& engine) : engine_(&engine) {}
  /// Animators pose first in the late moment; IK (order -49) and camera rigs (0) come after.
  int order() const override { return serviceOrder(ServiceSlot::PoseAnimators); }
  /// Advances every live animator by the frame's scaled time and poses its skeleton.
  void afterOnAfterFrame() override;

  void add(Animator& a);
  void remove(Animator& a);
  /// Live animators in the order they were enabled.
  const std::vector<Animator*>& animators() const { return animators_; }

 private:
  Engine* engine_;
  std::vector<Animator*> animators_;
};

}  // namespace ra
