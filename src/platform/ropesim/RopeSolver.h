// The rope solver: simulates the ropes on its node and below with XPBD. Its node's frame is the
// solver space in which particle positions are stored; gravity and colliders are converted into it
// each step. A disabled solver stops simulating and its ropes keep their shape.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/ropesim/RopeCollisions.h"
#include "platform/ropesim/RopeConstraints.h"
#include "platform/ropesim/RopeSelfCollisions.h"
#include "platform/ropesim/RopeSolverSettings.h"

namespace ra {

class Rope;
class RopeColliderSource;

class RopeSolver : public Component {
 public:
  RopeSolverSettings settings;

  /// Ropes simulated by this solver, in the order their particles are numbered.
  const std::vector<Rope*>& ropes() const { return ropes_; }
  /// Number of particles of all its ropes.
  int particleCount() const;
  /// Position of solver particle index (see Rope::element) in solver space; zero when out of range.
  Vector3 particlePosition(int index) const;
  /// The solver node's pose (world to solver space).
  SolverFrame frame() const;

  /// Advances every rope by dt seconds; called by RopeSystem once per physics step.
  void step(float dt, RopeColliderSource* source);
  /// Physics steps simulated so far.
  long stepCount() const { return steps_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  // ---- Used by Rope ----
  void addRope(Rope& rope);
  void removeRope(Rope& rope);

  /// One attachment's state for the step being simulated.
  struct Hold {
    int index = -1;
    Vector3 from, to;  // hold point at the step's start and end, solver space
    bool dynamic = false;
    RopeBodyState body;
    Vector3 worldPoint;
    float compliance = 0;
    Vector3 offset;  // the body's share of the hold's corrections this step, solver space
  };

 private:
  void stepRope(Rope& rope, float dt, RopeColliderSource* source, const SolverFrame& frame);

  std::vector<Rope*> ropes_;
  std::vector<Rope*> ropeWalk_;  // the copy of ropes_ a step walks
  RopeWork work_;
  ChainScratch scratch_;
  BendScratch bendScratch_;
  RopeCollisions collisions_;
  RopeSelfCollisions selfCollisions_;
  std::vector<void*> ignoredBodies_;
  std::vector<Hold> holds_;
  long steps_ = 0;
};

}  // namespace ra
