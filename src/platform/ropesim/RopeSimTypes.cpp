#include "platform/ropesim/RopeSimTypes.h"

#include <cmath>
#include <string>

#include "platform/core/Log.h"
#include "platform/data/Registry.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeCursor.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeRigidBody.h"
#include "platform/ropesim/RopeSolver.h"

namespace ra {
namespace {

// Solver settings are flat fields of the component in files; bad values are refused and named.
template <class V>
void solverSetting(TypeBuilder<RopeSolver>& b, const char* name, V RopeSolverSettings::*member, V minimum) {
  b.property(
      name, [member](const RopeSolver& s) { return s.settings.*member; },
      [member, name, minimum](RopeSolver& s, V value) {
        if (!(value >= minimum) || !std::isfinite(float(value))) {
          Log::error(std::string("RopeSolver.") + name + " must be at least " + std::to_string(minimum) +
                     "; keeping " + std::to_string(s.settings.*member));
          return;
        }
        s.settings.*member = value;
      });
}

void registerBlueprint() {
  Registry& r = Registry::instance();
  r.structure<RopeControlPoint>("RopeControlPoint")
      .field("name", &RopeControlPoint::name)
      .field("position", &RopeControlPoint::position)
      .field("inTangent", &RopeControlPoint::inTangent)
      .field("outTangent", &RopeControlPoint::outTangent)
      .field("normal", &RopeControlPoint::normal)
      .field("mass", &RopeControlPoint::mass)
      .field("rotationalMass", &RopeControlPoint::rotationalMass)
      .field("thickness", &RopeControlPoint::thickness)
      .field("filter", &RopeControlPoint::filter)
      .field("color", &RopeControlPoint::color);
  r.asset<RopeBlueprint>("RopeBlueprint")
      .field("name", &RopeBlueprint::name)
      .field("resolution", &RopeBlueprint::resolution)
      .field("thickness", &RopeBlueprint::thickness)
      .property("path", &RopeBlueprint::controlPoints, &RopeBlueprint::setControlPoints);
}

void registerSolver() {
  auto b = Registry::instance().component<RopeSolver>("RopeSolver");
  b.property(
      "gravity", [](const RopeSolver& s) { return s.settings.gravity; },
      [](RopeSolver& s, Vector3 g) {
        if (g.isFinite())
          s.settings.gravity = g;
        else
          Log::error("RopeSolver.gravity must be finite");
      });
  solverSetting(b, "substeps", &RopeSolverSettings::substeps, 1);
  solverSetting(b, "iterations", &RopeSolverSettings::iterations, 1);
  solverSetting(b, "damping", &RopeSolverSettings::damping, 0.0f);
  solverSetting(b, "stretchCompliance", &RopeSolverSettings::stretchCompliance, 0.0f);
  solverSetting(b, "bendCompliance", &RopeSolverSettings::bendCompliance, 0.0f);
  solverSetting(b, "maxStretch", &RopeSolverSettings::maxStretch, 0.0f);
  solverSetting(b, "maxSpeed", &RopeSolverSettings::maxSpeed, 0.0f);
  solverSetting(b, "friction", &RopeSolverSettings::friction, 0.0f);
  solverSetting(b, "collisionMargin", &RopeSolverSettings::collisionMargin, 0.0f);
}

}  // namespace

void registerRopeSimTypes() {
  Registry& r = Registry::instance();
  if (r.find("RopeSolver")) return;  // registration is once per run
  registerBlueprint();
  registerSolver();
  r.component<Rope>("Rope")
      .property("blueprint", &Rope::blueprint, &Rope::setBlueprint)
      .field("selfCollisions", &Rope::selfCollisions)
      .field("surfaceCollisions", &Rope::surfaceCollisions);
  r.component<RopeCursor>("RopeCursor")
      .field("cursorMu", &RopeCursor::cursorMu)
      .field("sourceMu", &RopeCursor::sourceMu)
      .field("direction", &RopeCursor::direction)
      .method("ChangeLength", &RopeCursor::ChangeLength);
  r.enumeration<ParticleAttachment::ParticleGroup>({{"First", ParticleAttachment::ParticleGroup::First},
                                                    {"Last", ParticleAttachment::ParticleGroup::Last}});
  r.enumeration<ParticleAttachment::AttachmentType>(
      {{"Static", ParticleAttachment::AttachmentType::Static},
       {"Dynamic", ParticleAttachment::AttachmentType::Dynamic}});
  r.component<ParticleAttachment>("ParticleAttachment")
      .field("target", &ParticleAttachment::target)
      .field("particleGroup", &ParticleAttachment::particleGroup)
      .field("attachmentType", &ParticleAttachment::attachmentType)
      .field("compliance", &ParticleAttachment::compliance);
  r.component<RopeRigidBody>("RopeRigidBody")
      .field("kinematicForParticles", &RopeRigidBody::kinematicForParticles);
  r.component<RopeColliderFilter>("RopeColliderFilter").field("filter", &RopeColliderFilter::filter);
  r.component<RopeExtrudedRenderer>("RopeExtrudedRenderer")
      .field("thicknessScale", &RopeExtrudedRenderer::thicknessScale)
      .field("sides", &RopeExtrudedRenderer::sides);
}

}  // namespace ra
