// Runs the enabled rope solvers once per physics step, after the rigid bodies (order 10), and holds
// the collider source they collide against (the physics world unless a test supplies another).
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/ropesim/RopeColliderSource.h"

namespace ra {

class Engine;
class RopeSolver;

class RopeSystem : public Subsystem {
 public:
  explicit RopeSystem(Engine& engine);
  ~RopeSystem() override;
  int order() const override { return serviceOrder(ServiceSlot::StepRopes); }
  void physicsStep(float dt) override;

  /// Replaces the collider source (nullptr: ropes collide with nothing). The system owns it.
  void setColliderSource(std::unique_ptr<RopeColliderSource> source) { source_ = std::move(source); }
  RopeColliderSource* colliderSource() const { return source_.get(); }

  void add(RopeSolver& solver);
  void remove(RopeSolver& solver);
  const std::vector<RopeSolver*>& solvers() const { return solvers_; }

 private:
  Engine& engine_;
  std::unique_ptr<RopeColliderSource> source_;
  std::vector<RopeSolver*> solvers_;
  std::vector<RopeSolver*> solverWalk_;  // the copy of solvers_ a step walks
};

}  // namespace ra
