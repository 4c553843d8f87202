// What the rope solver needs from the rigid-body world, kept behind a small interface so the solver
// is tested without it: colliders near a box (as simple convex shapes with their filters), the
// bodies that attachments pull, and impulses back onto dynamic bodies. The physics layer's
// implementation is PhysicsRopeColliderSource; tests supply their own.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/ropesim/RopeFilter.h"

namespace ra {

class Node;

/// A convex shape in world space (or solver space once the solver has converted it).
struct RopeShape {
  enum class Kind { Sphere, Box, Capsule };
  Kind kind = Kind::Box;
  Vector3 center;
  Quaternion rotation;
  /// Box: half-size along the shape's local axes. Capsule: x = radius, y = half the distance
  /// between the cap centres (along local y). Sphere: x = radius.
  Vector3 size{0.5f, 0.5f, 0.5f};
};

/// A collider as the rope sees it for one step. `body` is an opaque handle for applyImpulse.
struct RopeColliderProxy {
  RopeShape shape;
  /// World-space bounds of the shape.
  Bounds bounds;
  uint32_t filter = kRopeFilterDefault;
  /// Particles push this collider's body (dynamic and not kinematic for particles).
  bool receivesImpulses = false;
  void* body = nullptr;
};

/// The body behind an attachment target, for two-way coupling.
struct RopeBodyState {
  void* body = nullptr;
  /// 1 / kg; 0 when particles cannot move the body (kinematic, or kinematicForParticles).
  float inverseMass = 0;
  /// World velocity of the body at the queried point, units/s.
  Vector3 pointVelocity;
};

class RopeColliderSource {
 public:
  virtual ~RopeColliderSource() = default;
  /// Appends the solid colliders whose bounds overlap worldBounds. Proxies are valid for this step.
  virtual void queryColliders(const Bounds& worldBounds, std::vector<RopeColliderProxy>& out) = 0;
  /// The body that moves target (on it or an ancestor); false when there is none.
  virtual bool findBody(const Node& target, Vector3 worldPoint, RopeBodyState& out) = 0;
  /// Adds a world impulse (N·s) to a body at a world point.
  virtual void applyImpulse(void* body, Vector3 impulse, Vector3 worldPoint) = 0;
};

}  // namespace ra
