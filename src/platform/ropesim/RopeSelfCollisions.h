// Collisions of one rope's particles with each other, so a rope folded onto itself lies on itself
// instead of passing through. Near neighbours along the rope always overlap or touch and are left
// out: a pair counts only when the particles are more than one element apart and farther apart
// along the rope (by rest length) than twice their contact distance. Pairs that can meet in a step
// are gathered once a step (sweep and prune along the rope's longest axis, its order kept from
// step to step so the sort is nearly free); each sub-step then pushes apart the pairs that overlap.
#pragma once
#include <vector>

#include "platform/ropesim/RopeParticles.h"
#include "platform/ropesim/RopeWork.h"

namespace ra {

class RopeSelfCollisions {
 public:
  /// Gathers the pairs that can touch within a step of dt seconds (margin: extra reach, units).
  void begin(const RopeParticles& p, float dt, float margin);
  /// Separates the overlapping pairs among the sub-step's positions, by the particles' inverse
  /// masses (pinned particles stay put).
  void collide(RopeWork& q, const RopeParticles& p) const;
  /// Pairs gathered for the current step.
  int pairCount() const { return int(pairs_.size()); }

 private:
  struct Pair {
    int i, j;
    float contact;  // sum of the radii
  };
  std::vector<Pair> pairs_;
  std::vector<int> order_;     // particle indices by the low end of their interval, kept between steps
  std::vector<float> lo_, hi_;  // interval along the sweep axis, by particle
  std::vector<float> along_;    // rest length from the rope's start, by particle
  std::vector<float> reach_;
};

}  // namespace ra
