// A simulated body on a node. Nodes take their pose from physics after each step: a dynamic body
// writes its node's world pose; writing the node's pose from code teleports a dynamic body and
// moves a kinematic one over the next step. The body's colliders are the colliders on its node and
// on descendants without a body of their own; together they form one compound shape.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

class btRigidBody;
class btCompoundShape;
class btCollisionObject;

namespace ra {

class Collider;
class PhysicsWorld;
class Joint;

/// How addForce / addTorque values are applied.
enum class ForceMode {
  Force = 0,           ///< newtons over the next step (mass-dependent)
  Acceleration = 5,    ///< units/s² over the next step (mass-independent)
  Impulse = 1,         ///< newton-seconds, now (mass-dependent)
  VelocityChange = 2,  ///< units/s, now (mass-independent)
};

/// Bit flags freezing motion along/about world axes.
enum RigidbodyConstraints : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 2,
  FreezePositionY = 4,
  FreezePositionZ = 8,
  FreezeRotationX = 16,
  FreezeRotationY = 32,
  FreezeRotationZ = 64,
  FreezePosition = 14,
  FreezeRotation = 112,
  FreezeAll = 126,
};

/// A field value that fails validation (for load errors naming the field).
struct FieldProblem {
  std::string field;
  std::string message;
};

class RigidBody : public Component {
 public:
  RigidBody();
  ~RigidBody() override;

  // ---- Settings (each setter refuses non-finite or out-of-range values with an error line) ----
  /// Kilograms, > 0.
  float mass() const { return mass_; }
  void setMass(float kg);
  /// Linear drag per second, >= 0: velocity is scaled by 1 / (1 + dt * drag) each step.
  float drag() const { return drag_; }
  void setDrag(float d);
  /// Angular drag per second, >= 0, applied like drag.
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);
  bool useGravity() const { return useGravity_; }
  void setUseGravity(bool on);
  /// Kinematic bodies follow their node (or movePosition) and push dynamic ones; switchable.
  bool isKinematic() const { return isKinematic_; }
  void setKinematic(bool on);
  /// RigidbodyConstraints bits; switchable at run time.
  uint32_t constraints() const { return constraints_; }
  void setConstraints(uint32_t flags);
  /// Centre of mass in the node's local space (unscaled units). Automatic (the colliders'
  /// volume-weighted centre) until set.
  Vector3 centerOfMass() const { return centerOfMass_; }
  void setCenterOfMass(Vector3 local);
  bool automaticCenterOfMass() const { return autoCenterOfMass_; }
  void resetCenterOfMass();
  /// World-space centre of mass.
  Vector3 worldCenterOfMass() const;

  // ---- State ----
  /// World units per second.
  Vector3 velocity() const;
  void setVelocity(Vector3 v);
  /// Radians per second about world axes.
  Vector3 angularVelocity() const;
  void setAngularVelocity(Vector3 w);
  /// Velocity of the body's material at a world point (linear plus spin).
  Vector3 pointVelocity(Vector3 worldPoint) const;
  /// The body's pose in the world (the node's pose; current after teleports).
  Vector3 position() const;
  Quaternion rotation() const;

  // ---- Forces (ignored by kinematic bodies; wake the body) ----
  /// World-space force at the centre of mass.
  void addForce(Vector3 force, ForceMode mode = ForceMode::Force);
  /// World-space force at a world position: adds spin about the centre of mass.
  void addForceAtPosition(Vector3 force, Vector3 worldPosition, ForceMode mode = ForceMode::Force);
  /// World-space torque (N·m for Force; rad/s for VelocityChange).
  void addTorque(Vector3 torque, ForceMode mode = ForceMode::Force);

  // ---- Kinematic moves ----
  /// Kinematic: reaches the world position by the end of the next step, pushing what is in the
  /// way. Dynamic: teleports.
  void movePosition(Vector3 worldPosition);
  /// As movePosition, for the world rotation.
  void moveRotation(Quaternion worldRotation);

  // ---- Sleeping ----
  bool isSleeping() const;
  void sleep();
  void wakeUp();

  /// Colliders forming this body's compound shape, in attach order.
  const std::vector<Collider*>& colliders() const { return colliders_; }
  /// Whether the body is in the physics world now.
  bool inWorld() const { return world_ != nullptr; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  /// The Bullet body (for the physics layer's own files).
  btRigidBody* bulletBody() const { return body_.get(); }

 private:
  friend class PhysicsWorld;
  friend class Collider;
  friend class Joint;
  friend Collider* colliderOf(const btCollisionObject* object, int childIndex);
  bool refuse(Vector3 v, const char* what) const;
  void problem(const char* field, std::string message);
  void attachCollider(Collider& c);
  void detachCollider(Collider& c);
  void rebuildShape();
  /// Removes from / re-adds to the Bullet world around a change Bullet cannot take live.
  void readd();
  void applyMassProperties();
  void applyContinuousCollision();
  void applyFlags();
  void pullPoseFromNode();
  void pushPoseToNode();
  void beforeStep(float dt);
  void recordSyncedVersions();

  float mass_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  uint32_t constraints_ = FreezeNone;
  Vector3 centerOfMass_;
  bool autoCenterOfMass_ = true;

  std::unique_ptr<btCompoundShape> compound_;
  /// True when the body collides its one collider's shape itself, without the compound.
  bool singleShape() const;
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;
  PhysicsWorld* world_ = nullptr;
  uint32_t syncedVersion_ = 0;
  bool hasMoveTarget_ = false;
  Vector3 movePosition_;
  Quaternion moveRotation_;
  /// Non-trigger colliders in compound child order.
  std::vector<Collider*> shapeColliders_;
  /// Linear velocity at the start of the current step (for contact relative velocity).
  Vector3 preVelocity_;
  /// Centre of mass at the start of the current step (for the sweep of a fast body).
  Vector3 preStepCenter_;
  std::vector<FieldProblem> pendingProblems_;
  bool createdHere_ = false;
  Vector3 inertia_{1, 1, 1};
};

}  // namespace ra
