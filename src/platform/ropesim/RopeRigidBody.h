// Links a rigid body to the rope simulation: colliders of this body push particles and are pushed
// back by them, and dynamic attachments to it pull it, unless kinematicForParticles is set.
#pragma once
#include "platform/core/Component.h"
#include "platform/ropesim/RopeFilter.h"

namespace ra {

class RopeRigidBody : public Component {
 public:
  /// True: rope particles cannot move the body (it still pushes them).
  bool kinematicForParticles = false;
};

/// Optional per-collider filter for rope particles; colliders without one use kRopeFilterDefault.
class RopeColliderFilter : public Component {
 public:
  /// Collision mask in the high 16 bits, category bits in the low 16 bits.
  uint32_t filter = kRopeFilterDefault;
};

}  // namespace ra
