// Runs the enabled IK components in the late moment, right after the animators and before the
// camera rig, so that the frame's drawn pose already has the arm on its goal.
#pragma once
#include <vector>

#include "platform/core/Subsystem.h"

namespace ra {

class Engine;
class FullBodyIk;

class FullBodyIkSystem final : public Subsystem {
 public:
  explicit FullBodyIkSystem(Engine&) {}
  /// Just after the animator system (-50).
  int order() const override { return serviceOrder(ServiceSlot::SolveIk); }
  void afterOnAfterFrame() override;

  void add(FullBodyIk& ik);
  void remove(FullBodyIk& ik);

 private:
  std::vector<FullBodyIk*> solvers_;
};

}  // namespace ra
