// The rope's collider source over the physics layer: solid colliders of the physics world as rope
// shapes, their bodies for dynamic attachments, and impulses back onto dynamic bodies.
#pragma once
#include <vector>

#include "platform/ropesim/RopeColliderSource.h"

namespace ra {

class Engine;
class Collider;

class PhysicsRopeColliderSource : public RopeColliderSource {
 public:
  explicit PhysicsRopeColliderSource(Engine& engine) : engine_(engine) {}
  void queryColliders(const Bounds& worldBounds, std::vector<RopeColliderProxy>& out) override;
  bool findBody(const Node& target, Vector3 worldPoint, RopeBodyState& out) override;
  void applyImpulse(void* body, Vector3 impulse, Vector3 worldPoint) override;

 private:
  Engine& engine_;
  std::vector<Collider*> found_;
};

}  // namespace ra
