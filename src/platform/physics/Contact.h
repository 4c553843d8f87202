// What contact and trigger notifications carry. Every view is from the receiving side: "this" is
// the receiver's collider and body, the unprefixed names are the other side's. Values are copies;
// Refs read missing once their targets are destroyed.
#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Collider;
class RigidBody;

/// One point of a contact, in world space.
struct ContactPoint {
  Vector3 point;
  /// Unit normal pointing from the other collider toward this one (the way this side is pushed).
  Vector3 normal;
  /// Signed gap along the normal in world units; negative while penetrating.
  float separation = 0;
  Ref<Collider> thisCollider;
  Ref<Collider> otherCollider;
};

/// A contact begin or end, as delivered to onContactBegin / onContactEnd.
struct ContactInfo {
  /// The other collider.
  Ref<Collider> collider;
  /// The other body; missing for a static collider.
  Ref<RigidBody> rigidbody;
  /// The receiving side's collider and body (body missing when static).
  Ref<Collider> thisCollider;
  Ref<RigidBody> thisRigidbody;
  /// This body's velocity minus the other's (world units/s), measured before the solver
  /// resolved the first contact. Kept unchanged in the end notification.
  Vector3 relativeVelocity;
  /// Points at the first contact (begin) or the last known points (end; may be empty).
  std::vector<ContactPoint> contacts;
};

}  // namespace ra
