/*
 * Turns the pose of an animated skeleton into velocity changes on rigid bodies, one physics step
 * at a time. While the puppet is alive, onPhysicsStep runs applyDrives, which hands each muscle
 * that has a target and a non-kinematic body in the world to drive. There one spring pulls the
 * centre of mass and another turns the body. The target pose kept in the muscle yields the
 * target's velocity at the next step, so enabling or setting the state discards it.
 */
#include "platform/ragdoll/Puppet.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

namespace {

// Rotation as axis × angle in radians, the short way round.
Vector3 rotationVector(Quaternion q) {
  // q and -q are the same rotation; w >= 0 picks the one of at most 180 degrees, so 270 degrees
  // one way becomes 90 the other way.
  if (q.w < 0) q = {-q.x, -q.y, -q.z, -q.w};
  Vector3 v{q.x, q.y, q.z};
  float s = v.length();
  // Too short to divide by. For tiny angles sin(angle / 2) is about angle / 2, so twice v is
  // already the rotation vector.
  if (s < 1e-7f) return v * 2.0f;
  float angle = 2.0f * std::atan2(s, q.w);
  return v * (angle / s);
}

Vector3 clampLength(Vector3 v, float maxLength) {
  float l = v.length();
  return l > maxLength ? v * (maxLength / l) : v;
}

// Implicit PD: the acceleration that, applied over this step, leaves the error after the step
// pulled by the spring and damper. Stable at any gain, unlike the explicit form.
Vector3 pd(Vector3 error, Vector3 velocityError, float spring, float damper, float dt) {
  // With spring 900, damper 60, dt 0.02 and 0.1 m of error at rest: 90 / (1 + 1.2 + 0.36), about
  // 35 m/s².
  return (error * spring + velocityError * (spring * dt + damper)) / (1 + damper * dt + spring * dt * dt);
}

}  // namespace

RigidBody* Muscle::body() const {
  Node* n = node.get();
  return n ? n->getComponent<RigidBody>() : nullptr;
}

void Puppet::setState(PuppetState s) {
  state_ = s;
  for (Muscle& m : muscles) m.hasLastTarget = false;
}

Muscle* Puppet::muscle(std::string_view name) {
  for (Muscle& m : muscles)
    if (m.name == name) return &m;
  return nullptr;
}

void Puppet::setWeights(float pinWeight, float muscleWeight) {
  for (Muscle& m : muscles) {
    m.pinWeight = clamp01(pinWeight);
    m.muscleWeight = clamp01(muscleWeight);
  }
}

void Puppet::onEnable() {
  for (Muscle& m : muscles) m.hasLastTarget = false;
}

void Puppet::onPhysicsStep() {
  if (state_ == PuppetState::Alive) applyDrives(time().fixedDeltaTime);
}

void Puppet::applyDrives(float dt) {
  // The negated test also returns on a NaN dt; drive divides by dt.
  if (!(dt > 0)) return;
  auto* world = engine().findSubsystem<PhysicsWorld>();
  Vector3 gravity = world ? world->settings().gravity : Vector3{0, -9.81f, 0};
  for (Muscle& m : muscles) {
    RigidBody* body = m.body();
    Node* target = m.target.get();
    if (!body || !target || body->isKinematic() || !body->inWorld()) continue;
    drive(m, *body, *target, dt, gravity);
  }
}

void Puppet::drive(Muscle& m, RigidBody& body, Node& target, float dt, Vector3 gravity) {
  Vector3 targetPos = target.position();
  Quaternion targetRot = target.rotation();
  Vector3 targetVel, targetSpin;
  // With no previous pose the target counts as still, so a jump made while the drives were off
  // causes no velocity spike.
  if (m.hasLastTarget) {
    targetVel = (targetPos - m.lastTargetPosition) / dt;
    targetSpin = rotationVector(targetRot * m.lastTargetRotation.inverse()) / dt;
  }
  m.lastTargetPosition = targetPos;
  m.lastTargetRotation = targetRot;
  m.hasLastTarget = true;

  float pin = clamp01(m.pinWeight), mus = clamp01(m.muscleWeight);
  if (pin > 0) {
    // Pin the centre of mass to where it sits on the target, so the drive adds no spin.
    Vector3 com = body.worldCenterOfMass();
    Vector3 want = targetPos + targetRot * (body.rotation().inverse() * (com - body.position()));
    Vector3 a =
        pd(want - com, targetVel - body.velocity(), settings.pinSpring * pin, settings.pinDamper * pin, dt);
    a = clampLength(a, settings.maxAcceleration);
    // Gravity is cancelled after the clamp, so a far target cannot use up the part that holds the
    // limb up.
    Vector3 dv = (a - gravity * (settings.gravityCompensation * pin)) * dt;
    if (dv.isFinite()) body.addForce(dv, ForceMode::VelocityChange);
  }
  if (mus > 0) {
    Vector3 err = rotationVector(targetRot * body.rotation().inverse());
    Vector3 alpha = pd(err, targetSpin - body.angularVelocity(), settings.muscleSpring * mus,
                       settings.muscleDamper * mus, dt);
    Vector3 dw = clampLength(alpha, settings.maxAngularAcceleration) * dt;
    if (dw.isFinite()) body.addTorque(dw, ForceMode::VelocityChange);
  }
}

}  // namespace ra
