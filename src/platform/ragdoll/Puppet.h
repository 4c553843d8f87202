// The active ragdoll: an ordered list of muscles, each a body that follows a node of the animated
// target skeleton. Alive, each physics step pulls every muscle toward its target's world position
// (pin weight) and turns it toward the target's rotation (muscle weight); dead, the body is limp.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/PuppetSettings.h"

namespace ra {

class Joint;

/// Alive: the muscles follow the animation. Dead: a limp ragdoll, no drives.
enum class PuppetState { Alive = 0, Dead = 1 };

struct Muscle {
  std::string name;  ///< for lookups and messages; the builder uses the bone name
  Ref<Node> node;    ///< the simulated node; carries the RigidBody
  Ref<Node> target;  ///< node of the animated skeleton this muscle follows
  Ref<Joint> joint;  ///< joint to the parent muscle (or the root); may be missing
  /// 0 to 1: how hard the muscle is pulled to the target's world position.
  float pinWeight = 1;
  /// 0 to 1: how hard the muscle turns toward the target's world rotation.
  float muscleWeight = 1;

  /// The body on node, or null.
  RigidBody* body() const;

  // Target pose of the previous step, for the target's own velocity.
  Vector3 lastTargetPosition;
  Quaternion lastTargetRotation;
  bool hasLastTarget = false;
};

class Puppet : public Component {
 public:
  std::vector<Muscle> muscles;
  PuppetSettings settings;

  PuppetState state() const { return state_; }
  /// Immediate and repeatable; becoming alive restarts the drives from the current poses.
  void setState(PuppetState s);
  bool isAlive() const { return state_ == PuppetState::Alive; }

  /// First muscle with this name, or null.
  Muscle* muscle(std::string_view name);
  /// Sets pin and muscle weight of every muscle (values clamped to 0..1).
  void setWeights(float pinWeight, float muscleWeight);

  /// Applies one step of drives (the physics-step call does this while alive). dt in seconds.
  void applyDrives(float dt);

  void onPhysicsStep() override;
  void onEnable() override;

 private:
  void drive(Muscle& m, RigidBody& body, Node& target, float dt, Vector3 gravity);
  PuppetState state_ = PuppetState::Alive;
};

}  // namespace ra
