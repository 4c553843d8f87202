// Relay on each muscle of an enemy, added by its brain at start: a grabbable object swung into a
// limb throws the enemy toward the object.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class EnemyBrain;

class EnemyRagdollCollisions : public Component {
 public:
  /// The brain of the enemy this muscle belongs to.
  Ref<EnemyBrain> eb;
  /// True once Init received a brain.
  bool initialized = false;

  /// Binds the relay to its brain; a null brain leaves it inert.
  void Init(EnemyBrain* brain);

  void onContactBegin(const ContactInfo& contact) override;
};

}  // namespace ra
