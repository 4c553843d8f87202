// Holds the first or last particle of the rope on this node to a target node. Static: the particle
// follows the node exactly and nothing pulls back. Dynamic: the particle and the rigid body that
// moves the target pull on each other (unless the body is kinematic or kinematicForParticles).
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Node;

class ParticleAttachment : public Component {
 public:
  enum class ParticleGroup { First = 0, Last = 1 };
  enum class AttachmentType { Static = 0, Dynamic = 1 };

  /// The node the particle is held to (its world position is the hold point).
  Ref<Node> target;
  ParticleGroup particleGroup = ParticleGroup::First;
  AttachmentType attachmentType = AttachmentType::Static;
  /// Softness of a dynamic attachment, m/N (0 = rigid).
  float compliance = 0;

  /// Index of the held particle in the rope (-1 without a rope or particles).
  int particleIndex() const;

  // ---- Step state kept by the solver ----
  /// Hold point at the end of the previous step, solver space; used to spread target moves over
  /// the sub-steps so a fast target does not yank the particle in one sub-step.
  Vector3 previousTarget;
  bool hasPrevious = false;
};

}  // namespace ra
