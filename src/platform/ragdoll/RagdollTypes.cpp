/*
 * Describes the puppet, humanoid and arm IK types to the type registry, field by field, with the
 * range or check a value must meet. registerRagdollTypes is the way in: its first call registers
 * the physics types, then the puppet group, then the humanoid group together with FullBodyIk. The
 * strings are the names data files use, so changing one breaks the files that carry it.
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

void registerPuppet(Registry& r) {
  r.enumeration<PuppetState>({{"Alive", PuppetState::Alive}, {"Dead", PuppetState::Dead}});
  // Each range belongs to the field named just before it. Gains of 0 or more keep the springs from
  // pushing away from the target and the divisor in the drive at 1 or more.
  r.structure<PuppetSettings>("PuppetSettings")
      .field("pinSpring", &PuppetSettings::pinSpring)
      .range(0, kMaxGain)
      .field("pinDamper", &PuppetSettings::pinDamper)
      .range(0, kMaxGain)
      .field("muscleSpring", &PuppetSettings::muscleSpring)
      .range(0, kMaxGain)
      .field("muscleDamper", &PuppetSettings::muscleDamper)
      .range(0, kMaxGain)
      .field("maxAcceleration", &PuppetSettings::maxAcceleration)
      .range(0, kMaxGain)
      .field("maxAngularAcceleration", &PuppetSettings::maxAngularAcceleration)
      .range(0, kMaxGain)
      .field("gravityCompensation", &PuppetSettings::gravityCompensation)
      .range(0, 1);
  // The last target pose is left out: it is running state that the drive rewrites at each step,
  // not data.
  r.structure<Muscle>("Muscle")
      .field("name", &Muscle::name)
      .field("node", &Muscle::node)
      .field("target", &Muscle::target)
      .field("joint", &Muscle::joint)
      .field("pinWeight", &Muscle::pinWeight)
      .range(0, 1)
      .field("muscleWeight", &Muscle::muscleWeight)
      .range(0, 1);
  // The state goes through its setter, so a change made through the registry also discards the
  // stored target poses.
  r.component<Puppet>("Puppet")
      .field("muscles", &Puppet::muscles)
      .field("settings", &Puppet::settings)
      .property("state", &Puppet::state, &Puppet::setState);
}

void registerHumanoid(Registry& r) {
  // rootConstraints is a bit mask and so takes a check instead of a range: the default 112 = 16 +
  // 32 + 64 passes, while 113 is refused for being odd. Height, both masses and girth start above
  // zero because a body needs some size and weight.
  r.structure<HumanoidSettings>("HumanoidSettings")
      .field("height", &HumanoidSettings::height)
      .range(0.1, 20)
      .field("mass", &HumanoidSettings::mass)
      .range(0.1, 10000)
      .field("rootMass", &HumanoidSettings::rootMass)
      .range(0.01, 10000)
      .field("rootConstraints", &HumanoidSettings::rootConstraints)
      .check([](uint32_t c) { return c <= FreezeAll && c % 2 == 0; },
             "must be a sum of the freeze flags 2 to 64 (0 to 126, even)")
      .field("girth", &HumanoidSettings::girth)
      .range(0.05, 20)
      .field("rootLayer", &HumanoidSettings::rootLayer)
      .range(0, 31)
      .field("muscleLayer", &HumanoidSettings::muscleLayer)
      .range(0, 31)
      .field("muscleDrag", &HumanoidSettings::muscleDrag)
      .range(0, 1e4)
      .field("muscleAngularDrag", &HumanoidSettings::muscleAngularDrag)
      .range(0, 1e4)
      .field("controller", &HumanoidSettings::controller);
  r.component<HumanoidBuilder>("HumanoidBuilder").field("settings", &HumanoidBuilder::settings);
  r.component<FullBodyIk>("FullBodyIk")
      .field("upperArm", &FullBodyIk::upperArm)
      .field("forearm", &FullBodyIk::forearm)
      .field("hand", &FullBodyIk::hand)
      .field("goal", &FullBodyIk::goal)
      .field("pole", &FullBodyIk::pole)
      .field("weight", &FullBodyIk::weight)
      .range(0, 1);
}

}  // namespace

void registerRagdollTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from within the registration returns at once
  // instead of registering twice.
  done = true;
  registerPhysicsTypes();
  Registry& r = Registry::instance();
  registerPuppet(r);
  registerHumanoid(r);
}

}  // namespace ra
