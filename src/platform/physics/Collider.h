// Collision shapes on nodes. A collider belongs to the nearest body on its node or above (joining
// that body's compound shape); with no body above it, it is static. Trigger colliders report
// overlaps instead of pushing. Shape sizes are in the node's local units, scaled by its world scale.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Geometry.h"
#include "platform/core/Quaternion.h"
#include "platform/physics/RigidBody.h"

class btCollisionShape;
class btCollisionObject;

namespace ra {

class PhysicsWorld;

/// Surface response of a collider.
struct PhysicsMaterial {
  /// Coulomb friction coefficient, >= 0.
  float friction = 0.6f;
  /// Restitution 0 (no bounce) to 1 (full bounce).
  float bounciness = 0;
  bool operator==(const PhysicsMaterial&) const = default;
};

/// Closest point of a collider's surface to a query point, all in world space.
struct SurfacePoint {
  Vector3 point;
  /// Unit normal out of the collider at point (toward the query point when outside).
  Vector3 normal;
  /// Signed distance from the query point to the surface; negative inside.
  float distance = 0;
};

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// Shape centre in the node's local space.
  Vector3 center() const { return center_; }
  void setCenter(Vector3 local);
  bool isTrigger() const { return isTrigger_; }
  void setTrigger(bool on);
  const PhysicsMaterial& material() const { return material_; }
  void setMaterial(const PhysicsMaterial& m);

  /// World AABB from the node's current pose: current at once after any move or teleport.
  Bounds bounds() const;
  /// The body this collider is part of; null when static (or not in the world).
  RigidBody* attachedRigidbody() const { return body_; }
  /// Closest surface point to worldPoint (exact for box, sphere, capsule; GJK for meshes).
  SurfacePoint surfacePoint(Vector3 worldPoint) const;
  /// Nearest point on or in the collider to worldPoint (worldPoint itself when inside).
  Vector3 closestPoint(Vector3 worldPoint) const;
  /// World pose of the shape's centre frame (node pose with the centre offset applied).
  void shapePose(Vector3& position, Quaternion& rotation) const;
  /// Whether the collider takes part in the world now.
  bool inWorld() const { return inWorld_; }

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  /// New Bullet shape for this collider at a world scale; the caller owns it.
  virtual std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const = 0;
  /// Which of the four collider classes this is, so that per-step code can branch on the shape
  /// with a static cast instead of trying each class in turn.
  enum class Shape { Box, Sphere, Capsule, Mesh };
  virtual Shape shape() const = 0;

 protected:
  /// Re-creates the shape in the world after a size change.
  void shapeChanged();
  /// Closest surface point in the shape's centre frame, unscaled by nothing: local units * scale.
  virtual SurfacePoint localSurfacePoint(Vector3 p, Vector3 scale) const;
  bool refuseSize(float v, const char* field);
  void problem(const char* field, std::string message);

 private:
  friend class PhysicsWorld;
  friend class RigidBody;
  /// Joins the nearest body above (or the world as a static collider).
  void join();
  /// Leaves its body or the world.
  void leave();
  /// Own collision object for a static or trigger collider.
  void makeOwnObject();
  void updateOwnObjectPose();
  /// The nearest enabled body on an active node at or above this one, except `except`.
  RigidBody* findBody(const RigidBody* except) const;
  /// The shape at the node's current scale (the world's one when current, else made into tmp).
  const btCollisionShape& currentShape(std::unique_ptr<btCollisionShape>& tmp) const;

  Vector3 center_;
  bool isTrigger_ = false;
  PhysicsMaterial material_;

  RigidBody* body_ = nullptr;
  bool inWorld_ = false;
  /// Shape used in the world (compound child, or own object's shape).
  std::unique_ptr<btCollisionShape> shape_;
  /// Own collision object when static or a trigger (body colliders live in the compound).
  std::unique_ptr<btCollisionObject> object_;
  /// Pose of the shape relative to the body's node (compound children).
  Vector3 relPosition_;
  Quaternion relRotation_;
  uint32_t syncedVersion_ = 0;
  Vector3 builtScale_ = Vector3::one();
  std::vector<FieldProblem> pendingProblems_;
  bool createdHere_ = false;
};

class BoxCollider : public Collider {
 public:
  /// Full size in local units, each > 0.
  Vector3 size() const { return size_; }
  void setSize(Vector3 s);
  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Shape shape() const override { return Shape::Box; }

 protected:
  SurfacePoint localSurfacePoint(Vector3 p, Vector3 scale) const override;

 private:
  Vector3 size_ = Vector3::one();
};

class SphereCollider : public Collider {
 public:
  /// Local units, > 0; scaled by the largest world scale axis.
  float radius() const { return radius_; }
  void setRadius(float r);
  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Shape shape() const override { return Shape::Sphere; }

 protected:
  SurfacePoint localSurfacePoint(Vector3 p, Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  /// Local units, > 0.
  float radius() const { return radius_; }
  void setRadius(float r);
  /// Total height including both caps, local units, > 0 (at least 2 * radius in effect).
  float height() const { return height_; }
  void setHeight(float h);
  /// Axis of the capsule: 0 = x, 1 = y, 2 = z.
  int direction() const { return direction_; }
  void setDirection(int axis);
  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Shape shape() const override { return Shape::Capsule; }
  /// World radius and half distance between the cap centres at a world scale.
  void worldDimensions(Vector3 scale, float& radius, float& halfSegment) const;

 protected:
  SurfacePoint localSurfacePoint(Vector3 p, Vector3 scale) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2;
  int direction_ = 1;
};

/// Convex hull of a named primitive mesh: "cube", "sphere", "capsule", "cylinder", "plane", "quad".
class MeshCollider : public Collider {
 public:
  const std::string& primitive() const { return primitive_; }
  void setPrimitive(const std::string& name);
  std::unique_ptr<btCollisionShape> makeShape(Vector3 scale) const override;
  Shape shape() const override { return Shape::Mesh; }
  /// Vertices of a known primitive in local units; empty for an unknown name.
  static std::vector<Vector3> primitivePoints(const std::string& name);

 protected:
  SurfacePoint localSurfacePoint(Vector3 p, Vector3 scale) const override;

 private:
  std::string primitive_ = "cube";
};

/// A static or kinematic collider that is not a trigger: what a moving body and the rope tip must not
/// pass through.
bool isSolid(const Collider& collider);

}  // namespace ra
