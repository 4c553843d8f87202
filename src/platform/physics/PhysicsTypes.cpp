#include "platform/physics/PhysicsTypes.h"

#include <cmath>

#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Joint.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {

bool positive(float v) { return std::isfinite(v) && v > 0; }
bool positive(Vector3 v) { return positive(v.x) && positive(v.y) && positive(v.z); }
bool positive(Vector2 v) { return positive(v.x) && positive(v.y); }

/// Wraps a registered field's reader so that a value failing ok() is a load error naming the
/// field, and the component keeps its old value.
template <class T, class M, class Ok>
void requireValid(const char* field, Ok ok, const char* expected) {
  auto* info = const_cast<TypeInfo*>(Registry::instance().find(typeid(T)));
  for (FieldInfo& f : info->fields) {
    if (f.name != field) continue;
    auto read = f.read;
    std::string name = field;
    std::string want = expected;
    f.read = [read, ok, name, want](void* o, const Json& v, LoadContext& ctx) {
      M probe{};
      if (!FieldCodec<M>::read(v, probe, ctx)) return false;
      if (!ok(probe)) return ctx.fail("field \"" + name + "\" " + want + " (got " + v.dump() + ")");
      return read(o, v, ctx);
    };
  }
}

void registerBodies() {
  auto& r = Registry::instance();
  r.component<RigidBody>("RigidBody")
      .property("mass", &RigidBody::mass, &RigidBody::setMass)
      .property("drag", &RigidBody::drag, &RigidBody::setDrag)
      .property("angularDrag", &RigidBody::angularDrag, &RigidBody::setAngularDrag)
      .property("useGravity", &RigidBody::useGravity, &RigidBody::setUseGravity)
      .property("isKinematic", &RigidBody::isKinematic, &RigidBody::setKinematic)
      .property("constraints", &RigidBody::constraints, &RigidBody::setConstraints)
      .property("centerOfMass", &RigidBody::centerOfMass, &RigidBody::setCenterOfMass)
      .method("wakeUp", &RigidBody::wakeUp)
      .method("sleep", &RigidBody::sleep);
  requireValid<RigidBody, float>(
      "mass", [](float v) { return positive(v); }, "must be greater than 0");
  requireValid<RigidBody, float>(
      "drag", [](float v) { return std::isfinite(v) && v >= 0; }, "must be 0 or more");
  requireValid<RigidBody, float>(
      "angularDrag", [](float v) { return std::isfinite(v) && v >= 0; }, "must be 0 or more");
}

void registerColliders() {
  auto& r = Registry::instance();
  r.structure<PhysicsMaterial>("PhysicsMaterial")
      .field("friction", &PhysicsMaterial::friction)
      .field("bounciness", &PhysicsMaterial::bounciness);
  r.component<Collider>("Collider")
      .property("center", &Collider::center, &Collider::setCenter)
      .property("isTrigger", &Collider::isTrigger, &Collider::setTrigger)
      .property("material", &Collider::material, &Collider::setMaterial);
  r.component<BoxCollider>("BoxCollider")
      .base<Collider>()
      .property("size", &BoxCollider::size, &BoxCollider::setSize);
  r.component<SphereCollider>("SphereCollider")
      .base<Collider>()
      .property("radius", &SphereCollider::radius, &SphereCollider::setRadius);
  r.component<CapsuleCollider>("CapsuleCollider")
      .base<Collider>()
      .property("radius", &CapsuleCollider::radius, &CapsuleCollider::setRadius)
      .property("height", &CapsuleCollider::height, &CapsuleCollider::setHeight)
      .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
  r.component<MeshCollider>("MeshCollider")
      .base<Collider>()
      .property("primitive", &MeshCollider::primitive, &MeshCollider::setPrimitive);
  const char* gt0 = "must be greater than 0";
  requireValid<BoxCollider, Vector3>(
      "size", [](Vector3 v) { return positive(v); }, gt0);
  requireValid<SphereCollider, float>(
      "radius", [](float v) { return positive(v); }, gt0);
  requireValid<CapsuleCollider, float>(
      "radius", [](float v) { return positive(v); }, gt0);
  requireValid<CapsuleCollider, float>(
      "height", [](float v) { return positive(v); }, gt0);
  requireValid<CapsuleCollider, int>(
      "direction", [](int v) { return v >= 0 && v <= 2; }, "must be 0 (x), 1 (y) or 2 (z)");
  requireValid<MeshCollider, std::string>(
      "primitive", [](const std::string& v) { return !MeshCollider::primitivePoints(v).empty(); },
      "must be one of cube, sphere, capsule, cylinder, plane, quad");
}

void registerJoints() {
  auto& r = Registry::instance();
  r.structure<JointDrive>("JointDrive")
      .field("enabled", &JointDrive::enabled)
      .field("targetRotation", &JointDrive::targetRotation)
      .field("spring", &JointDrive::spring)
      .field("damper", &JointDrive::damper)
      .field("maxTorque", &JointDrive::maxTorque);
  r.component<Joint>("Joint")
      .field("connectedBody", &Joint::connectedBody)
      .field("anchor", &Joint::anchor)
      .field("axis", &Joint::axis)
      .field("enableCollision", &Joint::enableCollision)
      .field("drive", &Joint::drive);
  r.component<FixedJoint>("FixedJoint").base<Joint>();
  r.component<HingeJoint>("HingeJoint")
      .base<Joint>()
      .field("useLimits", &HingeJoint::useLimits)
      .field("minAngle", &HingeJoint::minAngle)
      .field("maxAngle", &HingeJoint::maxAngle);
  r.component<ConeTwistJoint>("ConeTwistJoint")
      .base<Joint>()
      .field("swingAxis", &ConeTwistJoint::swingAxis)
      .field("swing1Limit", &ConeTwistJoint::swing1Limit)
      .field("swing2Limit", &ConeTwistJoint::swing2Limit)
      .field("twistLimit", &ConeTwistJoint::twistLimit);
  auto nonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
  for (const char* f : {"swing1Limit", "swing2Limit", "twistLimit"})
    requireValid<ConeTwistJoint, float>(f, nonNegative, "must be 0 or more degrees");
}

void register2D() {
  auto& r = Registry::instance();
  r.component<RigidBody2D>("RigidBody2D")
      .field("mass", &RigidBody2D::mass)
      .field("gravityScale", &RigidBody2D::gravityScale)
      .field("isKinematic", &RigidBody2D::isKinematic);
  r.component<Collider2D>("Collider2D")
      .field("offset", &Collider2D::offset)
      .field("isTrigger", &Collider2D::isTrigger)
      .field("friction", &Collider2D::friction)
      .field("bounciness", &Collider2D::bounciness);
  r.component<BoxCollider2D>("BoxCollider2D").base<Collider2D>().field("size", &BoxCollider2D::size);
  r.component<CircleCollider2D>("CircleCollider2D")
      .base<Collider2D>()
      .field("radius", &CircleCollider2D::radius);
  requireValid<RigidBody2D, float>(
      "mass", [](float v) { return positive(v); }, "must be greater than 0");
  requireValid<BoxCollider2D, Vector2>(
      "size", [](Vector2 v) { return positive(v); }, "must be greater than 0");
  requireValid<CircleCollider2D, float>(
      "radius", [](float v) { return positive(v); }, "must be greater than 0");
}

}  // namespace

void registerPhysicsTypes() {
  if (Registry::instance().find("RigidBody")) return;
  registerBodies();
  registerColliders();
  registerJoints();
  register2D();
}

}  // namespace ra
