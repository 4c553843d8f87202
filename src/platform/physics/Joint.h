// Joints tie the body on their node to a connected body (or to the world when none is given). The
// joint frames are taken once, from the poses at first creation, and kept across deactivation so a
// re-activated ragdoll keeps its rest configuration. A joint needs a RigidBody on its own node.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/physics/RigidBody.h"

class btTypedConstraint;
class btTransform;

namespace ra {

/// Spring-damper that turns the joint toward a target rotation, applied as torques each step.
struct JointDrive {
  bool enabled = false;
  /// Rotation of this body relative to the connected body's frame, as at creation = identity.
  Quaternion targetRotation;
  /// N·m per radian of error, >= 0.
  float spring = 0;
  /// N·m per rad/s of relative spin, >= 0.
  float damper = 0;
  /// Largest torque the drive gives, N·m (infinite: no limit).
  float maxTorque = 1e30f;
};

class Joint : public Component {
 public:
  Joint();
  ~Joint() override;

  /// The other body; missing: the joint holds its body to the world.
  Ref<RigidBody> connectedBody;
  /// Anchor in this node's local space.
  Vector3 anchor;
  /// Primary axis in this node's local space (hinge axis; cone-twist twist axis).
  Vector3 axis{1, 0, 0};
  /// Whether the connected bodies still collide with each other.
  bool enableCollision = false;
  /// Drive toward a target rotation (for the ragdoll's muscles).
  JointDrive drive;

  /// The body on this node, or null.
  RigidBody* body() const;
  /// Whether the constraint is in the world now.
  bool active() const { return constraint_ != nullptr; }
  /// Current rotation of this body relative to its rest pose in the connected frame.
  Quaternion relativeRotation() const;
  /// World distance between the joint's anchor as carried by each body (0 while the joint holds;
  /// it opens when a body is moved without the other).
  float anchorGap() const;

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 protected:
  /// Builds the constraint from frames in each body's centre-of-mass space (b may be the world's
  /// fixed body, its frame then in world space).
  virtual std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& frameA,
                                                  const btTransform& frameB) const = 0;
  /// Pushes changed limits to the live constraint.
  void limitsChanged();
  /// The live Bullet constraint, or null.
  btTypedConstraint* constraint() const { return constraint_.get(); }

 private:
  /// Why the bodies cannot be joined as the scene stands (checked when the joint is made), or null.
  const char* linkProblem() const;
  friend class PhysicsWorld;
  /// Creates the constraint when both bodies are in the world; true when active afterwards.
  bool ensure();
  void release();
  void applyDrive(float dt);

  std::unique_ptr<btTypedConstraint> constraint_;
  bool framesTaken_ = false;
  /// Joint frame relative to each body's node (position in world units, unscaled).
  Vector3 framePosA_, framePosB_;
  Quaternion frameRotA_, frameRotB_;
  RigidBody* builtA_ = nullptr;
  RigidBody* builtB_ = nullptr;
  bool registered_ = false;
  bool reportedMissingBody_ = false;
};

/// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
 protected:
  std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& fa,
                                          const btTransform& fb) const override;
};

/// Rotation about `axis` only, with optional limits in degrees.
class HingeJoint : public Joint {
 public:
  bool useLimits = false;
  /// Degrees, min <= max, within [-180, 180].
  float minAngle = -45;
  float maxAngle = 45;
  /// Applies changed limits to a live joint.
  void setLimits(bool use, float minDeg, float maxDeg);
  /// Current angle about the axis in degrees (0 at creation).
  float angle() const;

 protected:
  std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& fa,
                                          const btTransform& fb) const override;
};

/// Twist about `axis` within ±twistLimit and a swing cone: swing1Limit about `swingAxis`,
/// swing2Limit about the axis perpendicular to both. Degrees.
class ConeTwistJoint : public Joint {
 public:
  /// Second axis in this node's local space (perpendicular to axis).
  Vector3 swingAxis{0, 1, 0};
  float swing1Limit = 45;
  float swing2Limit = 45;
  float twistLimit = 30;
  /// Applies changed limits to a live joint.
  void setLimits(float swing1Deg, float swing2Deg, float twistDeg);

 protected:
  std::unique_ptr<btTypedConstraint> make(btRigidBody& a, btRigidBody& b, const btTransform& fa,
                                          const btTransform& fb) const override;
};

}  // namespace ra
