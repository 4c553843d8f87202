// Conversions between the engine's math types and Bullet's, and the tags that tell the physics
// layer which component a Bullet collision object stands for. Internal to the physics layer.
// Private to platform/physics.
#pragma once
#include <btBulletDynamicsCommon.h>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"

namespace ra {

class Collider;
class RigidBody;

inline btVector3 toBt(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion toBt(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 fromBt(const btVector3& v) { return {float(v.x()), float(v.y()), float(v.z())}; }
inline Quaternion fromBt(const btQuaternion& q) {
  return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
inline btTransform toBt(Vector3 p, Quaternion q) { return btTransform(toBt(q), toBt(p)); }

/// User index of a body's compound object (user pointer: RigidBody) and of a collider's own
/// object, static or trigger (user pointer: Collider).
constexpr int kBodyObject = 1;
constexpr int kColliderObject = 2;

/// The collider a Bullet object (and compound child index) stands for, or null.
Collider* colliderOf(const btCollisionObject* object, int childIndex);
/// The body an object belongs to (a trigger on a body belongs to it), or null for static.
RigidBody* bodyOf(const btCollisionObject* object);

}  // namespace ra
