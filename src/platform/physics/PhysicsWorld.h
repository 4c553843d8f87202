// The 3D physics world of an engine: steps Bullet once per fixed engine step, keeps nodes and
// bodies in sync, answers queries and delivers contact and trigger notifications right after the
// step that caused them. Queries see every pose written by code so far, including teleports.
#pragma once
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "platform/core/Geometry.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsSettings.h"

class btDiscreteDynamicsWorld;
class btCollisionObject;

namespace ra {

class Engine;
class Collider;
class RigidBody;
class Joint;

/// Whether a query reports trigger colliders.
enum class TriggerInteraction { UseGlobal, Ignore, Collide };

/// A query hit, in world space.
struct RaycastHit {
  Vector3 point;
  /// Surface normal at the point, facing the query.
  Vector3 normal;
  /// Distance along the query's direction from its origin (for casts: the swept distance).
  float distance = 0;
  Ref<Collider> collider;
  /// Missing for static colliders.
  Ref<RigidBody> rigidbody;
};

/// Seconds spent in each part of the last step (for the benchmarks).
struct PhysicsStepTimes {
  double syncIn = 0;    ///< node poses and kinematic targets into Bullet, drag, drives
  double simulate = 0;  ///< Bullet's own step
  double syncOut = 0;   ///< poses back to nodes
  double notify = 0;    ///< contact diffing and delivery
};

class PhysicsWorld : public Subsystem {
 public:
  /// Unlimited query distance (clamped internally to kUnlimitedDistance).
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();
  static constexpr float kUnlimitedDistance = 1e5f;

  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld() override;

  int order() const override { return serviceOrder(ServiceSlot::StepRigidBodies); }
  void physicsStep(float dt) override;

  /// Copies the settings (no reference kept). Filtering applies to pairs found from now on.
  void setSettings(const PhysicsSettings& settings);
  const PhysicsSettings& settings() const { return settings_; }

  // ---- Queries (layerMask: bit per layer) ----
  /// Nearest hit along the ray within maxDistance (kInfinity allowed).
  bool raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
               uint32_t layerMask = kDefaultRaycastLayers,
               TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  /// Every hit along the ray, nearest first.
  std::vector<RaycastHit> raycastAll(const Ray& ray, float maxDistance = kInfinity,
                                     uint32_t layerMask = kDefaultRaycastLayers,
                                     TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  /// Nearest hit of a sphere swept along the ray. Colliders overlapping the start are not hit.
  bool sphereCast(const Ray& ray, float radius, RaycastHit& hit, float maxDistance = kInfinity,
                  uint32_t layerMask = kDefaultRaycastLayers,
                  TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  /// Nearest hit of a box (half extents, world rotation) swept from center along direction.
  bool boxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit,
               Quaternion orientation = Quaternion::identity(), float maxDistance = kInfinity,
               uint32_t layerMask = kDefaultRaycastLayers,
               TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  /// Colliders overlapping a world sphere.
  std::vector<Collider*> overlapSphere(Vector3 center, float radius, uint32_t layerMask = kAllLayers,
                                       TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  /// Colliders overlapping a world box.
  std::vector<Collider*> overlapBox(Vector3 center, Vector3 halfExtents,
                                    Quaternion orientation = Quaternion::identity(),
                                    uint32_t layerMask = kAllLayers,
                                    TriggerInteraction triggers = TriggerInteraction::UseGlobal);
  /// Broadphase only: colliders whose world AABB may touch box (appended to out; fast, for
  /// particle collision). Compound bodies report each child whose bounds touch.
  void queryBounds(const Bounds& box, std::vector<Collider*>& out, uint32_t layerMask = kAllLayers,
                   bool includeTriggers = false);

  /// Brings Bullet in line with poses written by code since the last step (queries do this).
  void syncTransforms();
  const PhysicsStepTimes& lastStepTimes() const { return times_; }
  /// Number of contact and trigger pairs touching after the last step.
  size_t touchingPairCount() const;
  Engine& engine() const { return engine_; }
  btDiscreteDynamicsWorld& bullet() { return *world_; }

  // ---- Used by the components of this layer ----
  void addBody(RigidBody& body);
  void removeBody(RigidBody& body);
  void addObject(Collider& collider);
  void removeObject(Collider& collider);
  void addJoint(Joint& joint);
  void removeJoint(Joint& joint);
  /// Drops the constraints of joints that use body (before the body leaves the world).
  void releaseJointsOf(RigidBody& body);
  /// Filter group test for a pair of collision objects.
  bool shouldCollide(const btCollisionObject& a, const btCollisionObject& b) const;
  bool hitsTriggers(TriggerInteraction t) const;

 private:
  struct Impl;
  void stepJoints(float dt);
  void writeBack();
  /// Puts fast dynamic bodies that passed into a solid back at the first touch.
  void stopTunnelling();
  /// Lists the solids (isSolid) the guard sweeps against this step.
  void gatherSolids();
  /// Nearest of the gathered solids in the layer mask met by a sphere swept from `from` by `move`.
  bool sphereSweepToSolid(Vector3 from, Vector3 move, float radius, uint32_t mask, RaycastHit& hit);
  /// Diffs the touching pairs against the last step and delivers begins and ends.
  void notifyContacts();

  Engine& engine_;
  PhysicsSettings settings_;
  std::unique_ptr<Impl> impl_;
  btDiscreteDynamicsWorld* world_ = nullptr;
  PhysicsStepTimes times_;
  uint64_t syncedPoseVersion_ = ~0ull;
  bool membershipChanged_ = true;
};

}  // namespace ra
