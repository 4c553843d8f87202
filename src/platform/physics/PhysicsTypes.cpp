/*
 * Describes the physics components and two plain structures to the type registry: field names, how
 * each value is reached, and the limits it must meet. Four helpers, one per group of types, chain
 * calls on the shared Registry; a range or check applies to the entry named just before it, so the
 * order within a chain matters. The 3D bodies and colliders go through getters and setters, while
 * joints and 2D components bind data members directly. Base types are registered ahead of the
 * types that name them with base. registerPhysicsTypes is the one entry point and runs the helpers
 * once.
 */
#include "platform/physics/PhysicsTypes.h"

#include <cmath>

#include "platform/data/LoadContext.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {

// Strictly above zero on each axis. A NaN component fails too, since comparing NaN with > is
// false.
bool positive(Vector3 v) { return v.x > 0 && v.y > 0 && v.z > 0; }
bool positive(Vector2 v) { return v.x > 0 && v.y > 0; }

// Sizes in world units and masses in kilograms a level can hold; beyond them the solver fails
// or a single body swamps the world.
constexpr double kMinSize = 1e-4, kMaxSize = 1e4;
// The lower bound stays above zero because Bullet treats a body of mass 0 as static.
constexpr double kMinMass = 1e-4, kMaxMass = 1e6;
// Velocity is scaled by 1 / (1 + dt * drag), so at this limit a 0.02 s step leaves 1/201 of the
// speed.
constexpr double kMaxDrag = 1e4;

void registerBodies() {
  auto& r = Registry::instance();
  // The smallest freeze flag is 2, so bit 0 is never set in a valid sum: 6 (position X and Y)
  // passes, 3 fails as odd and 128 fails as above FreezeAll. A new flag changes both the test and
  // its message.
  r.component<RigidBody>("RigidBody")
      .property("mass", &RigidBody::mass, &RigidBody::setMass)
      .range(kMinMass, kMaxMass)
      .property("drag", &RigidBody::drag, &RigidBody::setDrag)
      .range(0, kMaxDrag)
      .property("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
      .range(0, kMaxDrag)
      .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
      .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
      .property("constraints", &RigidBody::constraints, &RigidBody::setConstraints)
      .check([](uint32_t c) { return c <= FreezeAll && c % 2 == 0; },
             "must be a sum of the freeze flags 2 to 64 (0 to 126, even)")
      .property("centerOfMass", &RigidBody::centerOfMass, &RigidBody::setCenterOfMass)
      .range(-kMaxSize, kMaxSize)
      .method("wakeUp", &RigidBody::wakeUp)
      .method("sleep", &RigidBody::sleep);
}

void registerColliders() {
  auto& r = Registry::instance();
  r.structure<PhysicsMaterial>("PhysicsMaterial")
      .field("friction", &PhysicsMaterial::friction)
      .range(0, 100)
      .field("bounciness", &PhysicsMaterial::bounciness)
      .range(0, 1);
  r.component<Collider>("Collider")
      .property("center", &Collider::center, &Collider::setCenter)
      .range(-kMaxSize, kMaxSize)
      .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
      .property("material", &Collider::material, &Collider::setMaterial);
  // Spells out kMinSize and kMaxSize in digits, so change them together; BoxCollider2D below
  // carries its own copy of this text.
  const char* size = "must be from 0.0001 to 10000 and above 0 in every axis";
  auto sizeOk = [](auto v) { return positive(v) && fieldcheck::within(v, kMinSize, kMaxSize); };
  r.component<BoxCollider>("BoxCollider")
      .base<Collider>()
      .property("size", &BoxCollider::size, &BoxCollider::setSize)
      .check(sizeOk, size);
  r.component<SphereCollider>("SphereCollider")
      .base<Collider>()
      .property("radius", &SphereCollider::radius, &SphereCollider::setRadius)
      .range(kMinSize, kMaxSize);
  // Direction is an axis index, not a vector, hence the test for 0, 1 or 2.
  r.component<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .range(kMinSize, kMaxSize)
      .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .range(kMinSize, kMaxSize)
      .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection)
      .check([](int v) { return v >= 0 && v <= 2; }, "must be 0 (x), 1 (y) or 2 (z)");
  // A name is accepted when primitivePoints returns points for it, so that function decides what
  // is valid. The list in the message is written by hand and has to follow it.
  r.component<MeshCollider>("MeshCollider")
      .base<Collider>()
      .property("primitive", &MeshCollider::primitive, &MeshCollider::setPrimitive)
      .check([](const std::string& v) { return !MeshCollider::primitivePoints(v).empty(); },
             "must be one of cube, sphere, capsule, cylinder, plane, quad");
}

void registerJoints() {
  auto& r = Registry::instance();
  r.structure<JointDrive>("JointDrive")
      .field("enabled", &JointDrive::enabled)
      .field("targetRotation", &JointDrive::targetRotation)
      .field("spring", &JointDrive::spring)
      .range(0, 1e9)
      .field("damper", &JointDrive::damper)
      .range(0, 1e9)
      .field("maxTorque", &JointDrive::maxTorque)
      .range(0, 1e12);
  // The axis needs a direction but not unit length: (0, 0, 5) passes, (0, 0, 0) does not.
  r.component<Joint>("Joint")
      .field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .range(-kMaxSize, kMaxSize)
      .field("axis", &Joint::axis)
      .check([](Vector3 a) { return a.length() > 1e-6f; }, "must not be zero")
      .field("enableCollision", &Joint::enableCollision)
      .field("drive", &Joint::drive);
  // Adds no fields of its own to those of Joint.
  r.component<FixedJoint>("FixedJoint").base<Joint>();
  // The order of the limits involves two fields, so it is tested on the whole object: 30 and -30
  // each pass their range, but minAngle 30 with maxAngle -30 is refused. Equal angles are allowed.
  r.component<HingeJoint>("HingeJoint")
      .base<Joint>()
      .field("useLimits", &HingeJoint::useLimits)
      .field("minAngle", &HingeJoint::minAngle)
      .range(-180, 180)
      .field("maxAngle", &HingeJoint::maxAngle)
      .range(-180, 180)
      .checkObject([](const HingeJoint& j) { return j.minAngle <= j.maxAngle; },
                   "minAngle must not be above maxAngle");
  r.component<ConeTwistJoint>("ConeTwistJoint")
      .base<Joint>()
      .field("swingAxis", &ConeTwistJoint::swingAxis)
      .check([](Vector3 a) { return a.length() > 1e-6f; }, "must not be zero")
      .field("swing1Limit", &ConeTwistJoint::swing1Limit)
      .range(0, 180)
      .field("swing2Limit", &ConeTwistJoint::swing2Limit)
      .range(0, 180)
      .field("twistLimit", &ConeTwistJoint::twistLimit)
      .range(0, 180);
}

void register2D() {
  auto& r = Registry::instance();
  // Negative gravityScale values are accepted, down to -100.
  r.component<RigidBody2D>("RigidBody2D")
      .field("mass", &RigidBody2D::mass)
      .range(kMinMass, kMaxMass)
      .field("gravityScale", &RigidBody2D::gravityScale)
      .range(-100, 100)
      .field("isKinematic", &RigidBody2D::isKinematic);
  // Friction and bounciness sit on the collider itself here, with the same ranges as in
  // PhysicsMaterial.
  r.component<Collider2D>("Collider2D")
      .field("offset", &Collider2D::offset)
      .range(-kMaxSize, kMaxSize)
      .field("isTrigger", &Collider2D::isTrigger)
      .field("friction", &Collider2D::friction)
      .range(0, 100)
      .field("bounciness", &Collider2D::bounciness)
      .range(0, 1);
  r.component<BoxCollider2D>("BoxCollider2D")
      .base<Collider2D>()
      .field("size", &BoxCollider2D::size)
      .check([](Vector2 v) { return positive(v) && fieldcheck::within(v, kMinSize, kMaxSize); },
             "must be from 0.0001 to 10000 and above 0 in every axis");
  r.component<CircleCollider2D>("CircleCollider2D")
      .base<Collider2D>()
      .field("radius", &CircleCollider2D::radius)
      .range(kMinSize, kMaxSize);
}

}  // namespace

void registerPhysicsTypes() {
  // RigidBody stands for the whole set: registerBodies adds it first, so finding it means an
  // earlier call has been here. Renaming that component means changing this name too, or a second
  // call would register everything again.
  if (Registry::instance().find("RigidBody")) return;
  registerBodies();
  registerColliders();
  registerJoints();
  register2D();
}

}  // namespace ra
