// Builds a capsule-person active ragdoll from a few proportions: a root body that carries the
// pelvis by a fixed joint, eleven muscles with human-like joint limits, an animated target skeleton
// with the same bone names, and face pieces under the head. The rest pose stands on y = 0 facing +z
// (the character's left is -x); the root node's own pose places it in the world.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Node.h"

namespace ra {

class Puppet;
class RigidBody;
class Animator;
class AnimatorController;

struct HumanoidSettings {
  /// Metres from the soles to the top of the head, > 0.
  float height = 1.7f;
  /// Kilograms of all muscles together, > 0 (split by human-like shares).
  float mass = 60;
  /// Kilograms of the root body, > 0.
  float rootMass = 5;
  /// RigidbodyConstraints of the root body. Frozen rotation keeps the root upright on its capsule,
  /// which is what the animated skeleton (and so every pin) stands on.
  uint32_t rootConstraints = 112;
  /// Scales every limb's thickness (1 = average build).
  float girth = 1;
  /// Layer of the root's collider and of the muscles: keep them apart in the collision matrix, or
  /// the root's collider pushes against the limbs it carries.
  int rootLayer = 0;
  int muscleLayer = 0;
  /// Linear and angular drag of every muscle, per second.
  float muscleDrag = 0.05f;
  float muscleAngularDrag = 0.5f;
  /// Animator controller for the target skeleton (a data asset file in scenes; null: no animator).
  std::shared_ptr<const AnimatorController> controller;
};

/// Face piece pair of one expression, both under the head's "Face" node.
struct HumanoidFace {
  std::string expression;  ///< "Normal", "Happy", "Sad", "Cranky", "Dead"
  Node* eyes = nullptr;
  Node* mouth = nullptr;
};

/// What the builder made (all owned by the scene below the root).
struct Humanoid {
  Node* root = nullptr;      ///< the node built on; carries rootBody and its collider
  Node* ragdoll = nullptr;   ///< holds the muscle nodes and the Puppet (the visible body)
  Node* skeleton = nullptr;  ///< animated target skeleton; carries the Animator when one is set
  RigidBody* rootBody = nullptr;
  Puppet* puppet = nullptr;
  Animator* animator = nullptr;
  std::vector<HumanoidFace> faces;
  /// Muscle node by bone name ("Pelvis", "LeftUpperArm", ...), or null.
  Node* muscle(const std::string& bone) const;
  /// Target skeleton node by bone name (including "LeftHand", "RightHand"), or null.
  Node* target(const std::string& bone) const;
};

/// Bone names of the muscles, in the puppet's order.
const std::vector<std::string>& humanoidMuscleNames();

/// Builds the humanoid under root (which gets the root body). Settings must lie in the ranges
/// registered for HumanoidSettings (files are refused outside them). Warns when the physics
/// settings let the root and muscle layers collide.
Humanoid buildHumanoid(Node& root, const HumanoidSettings& settings);

/// The builder as a component, so a template can make a humanoid from its proportions: builds once,
/// when created.
class HumanoidBuilder : public Component {
 public:
  HumanoidSettings settings;
  /// What was built (empty before creation or after a refused build).
  const Humanoid& humanoid() const { return humanoid_; }
  void onCreate() override;

 private:
  Humanoid humanoid_;
};

}  // namespace ra
