/*
 * Describes the puppet, humanoid and arm IK types to the type registry, giving their members
 * string names, with help text and limits where a value has them. The one public function
 * registers the physics types, then the puppet group, then the humanoid group, all into the single
 * Registry instance. Inside a group, enumerations and structures come before the component that
 * uses them. No ragdoll is built or driven here.
 */
#include "platform/ragdoll/RagdollTypes.h"

#include "platform/anim/AnimatorController.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ragdoll/FullBodyIk.h"
#include "platform/ragdoll/HumanoidBuilder.h"
#include "platform/ragdoll/Puppet.h"

namespace ra {

namespace {

// Drive gains beyond these make a step's correction overshoot at any physics rate we run.
constexpr double kMaxGain = 1e5;

// The strings are the names data files use, so renaming one breaks existing files even when the
// C++ member keeps its name.
void registerPuppet(Registry& r) {
  r.enumeration<PuppetState>({{"Alive", PuppetState::Alive}, {"Dead", PuppetState::Dead}});
  // The descriptions repeat the member comments in PuppetSettings.h, so change both together. The
  // first six members share the 1e5 ceiling, far above their defaults of 60 to 1500;
  // gravityCompensation is a share and stops at 1.
  r.structure<PuppetSettings>("PuppetSettings")
      .field("pinSpring", &PuppetSettings::pinSpring)
      .describe("Pull toward the target's world position at pin weight 1, in 1/s² (m/s² per metre of error).")
      .range(0, kMaxGain)
      .field("pinDamper", &PuppetSettings::pinDamper)
      .describe("Damping of the velocity relative to the target at pin weight 1, in 1/s.")
      .range(0, kMaxGain)
      .field("muscleSpring", &PuppetSettings::muscleSpring)
      .describe("Turn toward the target's world rotation at muscle weight 1, in 1/s² (rad/s² per radian).")
      .range(0, kMaxGain)
      .field("muscleDamper", &PuppetSettings::muscleDamper)
      .describe("Damping of the spin relative to the target at muscle weight 1, in 1/s.")
      .range(0, kMaxGain)
      .field("maxAcceleration", &PuppetSettings::maxAcceleration)
      .describe("Largest drive acceleration, m/s²: a far or teleported target cannot fling the body.")
      .range(0, kMaxGain)
      .field("maxAngularAcceleration", &PuppetSettings::maxAngularAcceleration)
      .describe("Largest drive angular acceleration, rad/s².")
      .range(0, kMaxGain)
      .field("gravityCompensation", &PuppetSettings::gravityCompensation)
      .describe(
          "Share of gravity the pin cancels at pin weight 1 (0: none, 1: all), so pinned limbs do not sag.")
      .range(0, 1);
  // The gains in PuppetSettings are stated for a weight of 1, so a stronger drive comes from a
  // higher gain, not from a weight above 1.
  r.structure<Muscle>("Muscle")
      .field("name", &Muscle::name)
      .field("node", &Muscle::node)
      .field("target", &Muscle::target)
      .field("joint", &Muscle::joint)
      .field("pinWeight", &Muscle::pinWeight)
      .describe("0 to 1: how hard the muscle is pulled to the target's world position.")
      .range(0, 1)
      .field("muscleWeight", &Muscle::muscleWeight)
      .describe("0 to 1: how hard the muscle turns toward the target's world rotation.")
      .range(0, 1);
  // state is registered through its getter and setter rather than a member pointer, so a write by
  // way of the registry runs setState.
  r.component<Puppet>("Puppet")
      .field("muscles", &Puppet::muscles)
      .field("settings", &Puppet::settings)
      .property("state", &Puppet::state, &Puppet::setState);
}

void registerHumanoid(Registry& r) {
  // The lower limits of 0.1 and 0.01 enforce the > 0 that height, mass and rootMass need.
  // rootConstraints is a bit mask, so a plain range would not do: the flags 2, 4, 8, 16, 32 and 64
  // add up to 126, and bit 0 is no flag. So 112 (16 + 32 + 64) passes, 3 fails as odd and 128
  // fails as too large.
  r.structure<HumanoidSettings>("HumanoidSettings")
      .field("height", &HumanoidSettings::height)
      .describe("Metres from the soles to the top of the head, > 0.")
      .range(0.1, 20)
      .field("mass", &HumanoidSettings::mass)
      .describe("Kilograms of all muscles together, > 0 (split by human-like shares).")
      .range(0.1, 10000)
      .field("rootMass", &HumanoidSettings::rootMass)
      .describe("Kilograms of the root body, > 0.")
      .range(0.01, 10000)
      .field("rootConstraints", &HumanoidSettings::rootConstraints)
      .describe(
          "Constraint flags of the root body. Frozen rotation keeps the root upright on its capsule, which "
          "is what the animated skeleton (and so every pin) stands on.")
      .check([](uint32_t c) { return c <= FreezeAll && c % 2 == 0; },
             "must be a sum of the freeze flags 2 to 64 (0 to 126, even)")
      .field("girth", &HumanoidSettings::girth)
      .describe("Scales every limb's thickness (1 = average build).")
      .range(0.05, 20)
      .field("rootLayer", &HumanoidSettings::rootLayer)
      .describe(
          "Layer of the root's collider and of the muscles: keep them apart in the collision matrix, or the "
          "root's collider pushes against the limbs it carries.")
      .range(0, 31)
      .field("muscleLayer", &HumanoidSettings::muscleLayer)
      .range(0, 31)
      .field("muscleDrag", &HumanoidSettings::muscleDrag)
      .describe("Linear and angular drag of every muscle, per second.")
      .range(0, 1e4)
      .field("muscleAngularDrag", &HumanoidSettings::muscleAngularDrag)
      .range(0, 1e4)
      .field("controller", &HumanoidSettings::controller)
      .describe(
          "Animator controller for the target skeleton (a data asset file in scenes; null: no animator).");
  r.component<HumanoidBuilder>("HumanoidBuilder").field("settings", &HumanoidBuilder::settings);
  r.component<FullBodyIk>("FullBodyIk")
      .field("upperArm", &FullBodyIk::upperArm)
      .field("forearm", &FullBodyIk::forearm)
      .field("hand", &FullBodyIk::hand)
      .field("goal", &FullBodyIk::goal)
      .field("pole", &FullBodyIk::pole)
      .field("weight", &FullBodyIk::weight)
      .describe("0 leaves the animation, 1 reaches fully; in between blends the bone rotations.")
      .range(0, 1);
}

}  // namespace

void registerRagdollTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call that comes back here during registration returns at once
  // instead of registering twice.
  done = true;
  registerPhysicsTypes();
  Registry& r = Registry::instance();
  registerPuppet(r);
  registerHumanoid(r);
}

}  // namespace ra
