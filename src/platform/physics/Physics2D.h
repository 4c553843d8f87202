// 2D physics in the z = 0 plane: bodies and box/circle colliders on nodes, stepped once per fixed
// engine step, with contact and trigger notifications delivered right after the step. Only what
// the collision relays need: a node's x, y and rotation about z are its 2D pose.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Vector.h"

class b2World;
class b2Body;
class b2Fixture;

namespace ra {

class Engine;
class Collider2D;
class RigidBody2D;

/// One 2D contact point, world plane coordinates.
struct ContactPoint2D {
  Vector2 point;
  /// Unit normal from the other collider toward this one.
  Vector2 normal;
};

/// A 2D contact begin or end, from the receiving side.
struct Contact2D {
  /// The other collider and its body (body missing when static).
  Ref<Collider2D> collider;
  Ref<RigidBody2D> rigidbody;
  /// The receiving side's own collider and body (as ContactPoint::thisCollider in 3D).
  Ref<Collider2D> thisCollider;
  Ref<RigidBody2D> thisRigidbody;
  /// This body's velocity minus the other's at the begin (units/s).
  Vector2 relativeVelocity;
  std::vector<ContactPoint2D> contacts;
};

class RigidBody2D : public Component {
 public:
  RigidBody2D();
  ~RigidBody2D() override;
  /// Kilograms, > 0 (spread over the colliders by area).
  float mass = 1;
  float gravityScale = 1;
  bool isKinematic = false;
  Vector2 velocity() const;
  void setVelocity(Vector2 v);
  void onEnable() override;
  void onDisable() override;
  b2Body* box2dBody() const { return body_; }

 private:
  friend class PhysicsWorld2D;
  friend class Collider2D;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;
  uint32_t syncedVersion_ = 0;
};

class Collider2D : public Component {
 public:
  Collider2D();
  ~Collider2D() override;
  /// Local offset in the node's x/y.
  Vector2 offset;
  bool isTrigger = false;
  float friction = 0.4f;
  float bounciness = 0;
  RigidBody2D* attachedRigidbody() const { return body_; }
  void onEnable() override;
  void onDisable() override;

 protected:
  friend class PhysicsWorld2D;
  friend class RigidBody2D;
  /// Adds this shape as a fixture of b (in b's frame given the collider's pose relative to it).
  virtual b2Fixture* addFixture(b2Body& b, Vector2 relPos, float relAngle, float density) const = 0;
  virtual float area() const = 0;
  /// The fields the fixture was built from; a change rebuilds it before the next step.
  virtual std::vector<float> shapeKey() const;
  void attach();
  void detach();

  RigidBody2D* body_ = nullptr;
  b2Body* ownBody_ = nullptr;  // static colliders get a static body of their own
  b2Fixture* fixture_ = nullptr;
  std::vector<float> builtKey_;
};

class BoxCollider2D : public Collider2D {
 public:
  /// Full size, each > 0.
  Vector2 size{1, 1};

 protected:
  b2Fixture* addFixture(b2Body& b, Vector2 relPos, float relAngle, float density) const override;
  float area() const override { return size.x * size.y; }
  std::vector<float> shapeKey() const override;
};

class CircleCollider2D : public Collider2D {
 public:
  /// > 0.
  float radius = 0.5f;

 protected:
  b2Fixture* addFixture(b2Body& b, Vector2 relPos, float relAngle, float density) const override;
  float area() const override { return 3.14159265f * radius * radius; }
  std::vector<float> shapeKey() const override;
};

/// The 2D world subsystem (runs after the 3D world).
class PhysicsWorld2D : public Subsystem {
 public:
  explicit PhysicsWorld2D(Engine& engine);
  ~PhysicsWorld2D() override;
  int order() const override { return serviceOrder(ServiceSlot::Step2dBodies); }
  void physicsStep(float dt) override;
  /// World units per second squared.
  void setGravity(Vector2 g);
  b2World& box2d() { return *world_; }
  Engine& engine() const { return engine_; }

 private:
  friend class RigidBody2D;
  friend class Collider2D;
  struct Impl;
  Engine& engine_;
  std::unique_ptr<b2World> world_;
  std::unique_ptr<Impl> impl_;
  std::vector<RigidBody2D*> bodies_;
  std::vector<Collider2D*> colliders_;
};

}  // namespace ra
