#include "platform/ragdoll/RagdollTypes.h"

#include "platform/data/TypeBuilder.h"
#include "platform/physics/Joint.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ragdoll/FullBodyIk.h"
#include "platform/ragdoll/HumanoidBuilder.h"
#include "platform/ragdoll/Puppet.h"

namespace ra {

namespace {

void registerPuppet(Registry& r) {
  r.enumeration<PuppetState>({{"Alive", PuppetState::Alive}, {"Dead", PuppetState::Dead}});
  r.structure<PuppetSettings>("PuppetSettings")
      .field("pinSpring", &PuppetSettings::pinSpring)
      .field("pinDamper", &PuppetSettings::pinDamper)
      .field("muscleSpring", &PuppetSettings::muscleSpring)
      .field("muscleDamper", &PuppetSettings::muscleDamper)
      .field("maxAcceleration", &PuppetSettings::maxAcceleration)
      .field("maxAngularAcceleration", &PuppetSettings::maxAngularAcceleration)
      .field("gravityCompensation", &PuppetSettings::gravityCompensation);
  r.structure<Muscle>("Muscle")
      .field("name", &Muscle::name)
      .field("node", &Muscle::node)
      .field("target", &Muscle::target)
      .field("joint", &Muscle::joint)
      .field("pinWeight", &Muscle::pinWeight)
      .field("muscleWeight", &Muscle::muscleWeight);
  r.component<Puppet>("Puppet")
      .field("muscles", &Puppet::muscles)
      .field("settings", &Puppet::settings)
      .property("state", &Puppet::state, &Puppet::setState);
}

void registerHumanoid(Registry& r) {
  r.structure<HumanoidSettings>("HumanoidSettings")
      .field("height", &HumanoidSettings::height)
      .field("mass", &HumanoidSettings::mass)
      .field("rootMass", &HumanoidSettings::rootMass)
      .field("rootConstraints", &HumanoidSettings::rootConstraints)
      .field("girth", &HumanoidSettings::girth)
      .field("rootLayer", &HumanoidSettings::rootLayer)
      .field("muscleLayer", &HumanoidSettings::muscleLayer)
      .field("muscleDrag", &HumanoidSettings::muscleDrag)
      .field("muscleAngularDrag", &HumanoidSettings::muscleAngularDrag)
      .field("controller", &HumanoidSettings::controller);
  r.component<HumanoidBuilder>("HumanoidBuilder").field("settings", &HumanoidBuilder::settings);
  r.component<FullBodyIk>("FullBodyIk")
      .field("upperArm", &FullBodyIk::upperArm)
      .field("forearm", &FullBodyIk::forearm)
      .field("hand", &FullBodyIk::hand)
      .field("goal", &FullBodyIk::goal)
      .field("pole", &FullBodyIk::pole)
      .field("weight", &FullBodyIk::weight);
}

}  // namespace

void registerRagdollTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  registerPhysicsTypes();
  Registry& r = Registry::instance();
  registerPuppet(r);
  registerHumanoid(r);
}

}  // namespace ra
