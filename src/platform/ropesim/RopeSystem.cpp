#include "platform/ropesim/RopeSystem.h"

#include <algorithm>

#include "platform/ropesim/PhysicsRopeColliderSource.h"
#include "platform/ropesim/RopeSolver.h"

namespace ra {

RopeSystem::RopeSystem(Engine& engine)
    : engine_(engine), source_(std::make_unique<PhysicsRopeColliderSource>(engine)) {}

RopeSystem::~RopeSystem() = default;

void RopeSystem::physicsStep(float dt) {
  // A solver may leave during a step; the walk goes over a copy kept for its storage.
  solverWalk_.assign(solvers_.begin(), solvers_.end());
  for (RopeSolver* s : solverWalk_)
    if (s->isActiveAndEnabled()) s->step(dt, source_.get());
}

void RopeSystem::add(RopeSolver& solver) {
  if (std::find(solvers_.begin(), solvers_.end(), &solver) == solvers_.end()) solvers_.push_back(&solver);
}

void RopeSystem::remove(RopeSolver& solver) {
  solvers_.erase(std::remove(solvers_.begin(), solvers_.end(), &solver), solvers_.end());
}

}  // namespace ra
