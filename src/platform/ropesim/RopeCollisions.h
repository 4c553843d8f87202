// Collisions of one rope's particles with the colliders around it. Once per step the colliders
// overlapping the rope's swept bounds are gathered and each particle keeps the few whose bounds
// come within its reach for the step; every sub-step then sweeps each particle only against its
// own few, so cost follows the contacts rather than the number of colliders in the scene.
// With surface collisions the elements between particles collide too, as capsules of the two
// particles' radii, so a rope whose particles are far apart cannot slip between two colliders or
// over a thin edge; each element keeps its own list of candidates, gathered the same way.
// Private to platform/ropesim.
#pragma once
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/ropesim/RopeColliderSource.h"
#include "platform/ropesim/RopeParticles.h"
#include "platform/ropesim/RopeShapeQuery.h"
#include "platform/ropesim/RopeWork.h"

namespace ra {

/// The solver node's pose: converts between world and solver space (scale is not applied).
struct SolverFrame {
  Vector3 position;
  Quaternion rotation;
  Vector3 toSolver(Vector3 world) const { return rotation.inverse() * (world - position); }
  Vector3 toWorld(Vector3 local) const { return rotation * local + position; }
  Vector3 directionToSolver(Vector3 world) const { return rotation.inverse() * world; }
  Vector3 directionToWorld(Vector3 local) const { return rotation * local; }
};

class RopeCollisions {
 public:
  /// Gathers the colliders for a step of dt seconds, except those of ignoredBodies (the bodies the
  /// rope is attached to, which its end sits inside). With no source the rope collides with nothing.
  void begin(RopeColliderSource* source, const RopeParticles& p, const SolverFrame& frame, float dt,
             float margin, const std::vector<void*>& ignoredBodies, bool surface = false);
  /// Resolves contacts after a sub-step of h seconds of the particles p (positions in q, with
  /// where the sub-step started).
  void collide(RopeWork& q, const RopeParticles& p, float h, float friction);
  /// Resolves contacts of the elements (surface collisions; nothing unless begin was told to).
  void collideElements(RopeWork& q, const RopeParticles& p, float h, float friction);
  /// Hands the step's accumulated impulses to the dynamic bodies that were hit.
  void end(RopeColliderSource* source, const SolverFrame& frame);
  /// Colliders gathered for the current step (after begin).
  int colliderCount() const { return int(proxies_.size()); }

 private:
  void buildList(int i, Vector3 x, uint32_t filter);
  /// Element k's candidates: colliders whose bounds meet the box of its two particles' reach.
  void buildElementList(int k, const RopeParticles& p, Vector3 x0, Vector3 x1);
  /// Pushes element k (particles k and k + 1, in q) out of collider c.
  void resolveElement(const RopeParticles& p, RopeWork& q, int k, int c, float h, float friction);
  /// Moves x, which started the sub-step at a, out of collider c.
  void resolve(const RopeParticles& p, int i, Vector3& x, Vector3 a, int c, float h, float friction);

  std::vector<RopeColliderProxy> proxies_;
  std::vector<PreparedShape> shapes_;  // solver space
  struct Box {
    Vector3 lo, hi;
  };
  std::vector<Box> boxes_;  // each shape's bounds, solver space
  std::vector<Vector3> impulse_, impulsePoint_;  // solver space, per proxy
  std::vector<float> impulseWeight_;
  /// A collider on a particle's list, with its bounds copied so the per-sub-step test reads the
  /// list front to back; the fourth lanes are zero.
  struct Candidate {
    alignas(16) float lo[4];
    float hi[4];
    int shape;
  };
  std::vector<Candidate> lists_;
  std::vector<int> start_, count_;
  std::vector<Vector3> anchor_;
  std::vector<float> reach_;
  float dt_ = 0, margin_ = 0;
  // Surface collisions: per element as per particle above, anchored at both particles.
  bool surface_ = false;
  std::vector<Candidate> elementLists_;
  std::vector<int> elementStart_, elementCount_;
  std::vector<Vector3> elementAnchor_;  // two per element
};

}  // namespace ra
