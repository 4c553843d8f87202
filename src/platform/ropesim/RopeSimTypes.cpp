/*
 * Binds the rope types to the Registry, so their values can be read and written by name. The one
 * entry point, registerRopeSimTypes, runs registerBlueprint and registerSolver first, then
 * registers the remaining components and the enumerations itself. Each description or range in a
 * chain follows the field it qualifies, so moving a line can attach it to another field. Solver
 * values are bound through accessors, because they sit in the nested settings struct rather than
 * on the component.
 */
#include "platform/ropesim/RopeSimTypes.h"

#include <cmath>
#include <string>

#include "platform/data/TypeBuilder.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeCursor.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeRigidBody.h"
#include "platform/ropesim/RopeSolver.h"

namespace ra {
namespace {

// Solver settings are flat fields of the component in files.
template <class V>
void solverSetting(TypeBuilder<RopeSolver>& b, const char* name, V RopeSolverSettings::*member, double lo,
                   double hi) {
  // Both lambdas capture the member pointer by value, so they stay valid after this function
  // returns. V is deduced from the member, which lets the int counts and the float tunings share
  // this code.
  b.property(
       name, [member](const RopeSolver& s) { return s.settings.*member; },
       [member](RopeSolver& s, V value) { s.settings.*member = value; })
      .range(lo, hi);
}

void registerBlueprint() {
  Registry& r = Registry::instance();
  // The mass floor stays above zero because the solver takes 1 / mass for every particle: 1e-4
  // gives an inverse mass of 10000, while 0 would give infinity.
  r.structure<RopeControlPoint>("RopeControlPoint")
      .field("name", &RopeControlPoint::name)
      .field("position", &RopeControlPoint::position)
      .range(-1e4, 1e4)
      .field("inTangent", &RopeControlPoint::inTangent)
      .describe("Tangent handle before the point, relative to position.")
      .range(-1e4, 1e4)
      .field("outTangent", &RopeControlPoint::outTangent)
      .describe("Tangent handle after the point, relative to position.")
      .range(-1e4, 1e4)
      .field("normal", &RopeControlPoint::normal)
      .field("mass", &RopeControlPoint::mass)
      .describe("Mass of each particle generated near this point, kg (> 0).")
      .range(1e-4, 1e4)
      .field("rotationalMass", &RopeControlPoint::rotationalMass)
      .describe("Kept with the path for orientation-carrying ropes; position-only ropes do not read it.")
      .range(0, 1e4)
      .field("thickness", &RopeControlPoint::thickness)
      .describe("Multiplies the blueprint's thickness for particles near this point (>= 0).")
      .range(0, 100)
      .field("filter", &RopeControlPoint::filter)
      .describe("Collision filter of particles near this point (see RopeFilter.h).")
      .field("color", &RopeControlPoint::color);
  // Spacing is resolution × thickness; the particle count a path needs is checked when it is
  // generated, since code builds blueprints too.
  r.asset<RopeBlueprint>("RopeBlueprint")
      .field("name", &RopeBlueprint::name)
      .describe("A name for messages (set by the data loader or by code).")
      .field("resolution", &RopeBlueprint::resolution)
      .describe("Particle spacing as a multiple of thickness (spacing = resolution × thickness), > 0.")
      .range(0.01, 100)
      .field("thickness", &RopeBlueprint::thickness)
      .describe("Particle radius before the control points' thickness factors, world units, > 0.")
      .range(1e-3, 10)
      .property("path", &RopeBlueprint::controlPoints, &RopeBlueprint::setControlPoints);
}

void registerSolver() {
  // The builder needs a name here, since solverSetting takes it by non-const reference and a
  // temporary would not bind.
  auto b = Registry::instance().component<RopeSolver>("RopeSolver");
  b.property(
       "gravity", [](const RopeSolver& s) { return s.settings.gravity; },
       [](RopeSolver& s, Vector3 g) { s.settings.gravity = g; })
      .range(-1000, 1000);
  // Each sub-step and pass costs the whole rope; past these a frame cannot finish in time.
  solverSetting(b, "substeps", &RopeSolverSettings::substeps, 1, 200);
  // Extra passes repeat the stretch solve and the dynamic holds; bending is solved in the first
  // pass only. At both upper limits a step runs 200 × 50 = 10000 chain solves per rope.
  solverSetting(b, "iterations", &RopeSolverSettings::iterations, 1, 50);
  // With h = 0.001 s, a damping of 1000 scales velocity by 1 / (1 + 1000 * 0.001) = 0.5 per
  // sub-step.
  solverSetting(b, "damping", &RopeSolverSettings::damping, 0, 1000);
  // The solver divides compliance by h squared: 2.5e-7 at h = 0.001 s becomes 0.25, so the
  // sub-step count changes the term's weight.
  solverSetting(b, "stretchCompliance", &RopeSolverSettings::stretchCompliance, 0, 1);
  solverSetting(b, "bendCompliance", &RopeSolverSettings::bendCompliance, 0, 1000);
  solverSetting(b, "maxStretch", &RopeSolverSettings::maxStretch, 0, 100);
  // Also caps the impulse a dynamic hold sends to its body, at maxSpeed / inverseMass: 60 with an
  // inverse mass of 0.5 allows 120.
  solverSetting(b, "maxSpeed", &RopeSolverSettings::maxSpeed, 0, 10000);
  solverSetting(b, "friction", &RopeSolverSettings::friction, 0, 1);
  solverSetting(b, "collisionMargin", &RopeSolverSettings::collisionMargin, 0, 10);
}

}  // namespace

void registerRopeSimTypes() {
  Registry& r = Registry::instance();
  // One name stands for the whole set, which holds only while every type here is registered in the
  // same call.
  if (r.find("RopeSolver")) return;  // registration is once per run
  registerBlueprint();
  registerSolver();
  // The blueprint goes through its setter, while the two collision flags are plain fields that the
  // solver reads at the start of each step.
  r.component<Rope>("Rope")
      .property("blueprint", &Rope::blueprint, &Rope::setBlueprint)
      .field("selfCollisions", &Rope::selfCollisions)
      .describe("Whether the rope's particles collide with each other (not with their near neighbours).")
      .field("surfaceCollisions", &Rope::surfaceCollisions)
      .describe("Whether collisions use the segments between particles rather than the particles alone.");
  r.component<RopeCursor>("RopeCursor")
      .field("cursorMu", &RopeCursor::cursorMu)
      .describe("Where lengths change, 0 = the rope's start, 1 = its end.")
      .range(0, 1)
      .field("sourceMu", &RopeCursor::sourceMu)
      .describe("Particle whose velocity and properties new particles take, 0 = start, 1 = end.")
      .range(0, 1)
      .field("direction", &RopeCursor::direction)
      .describe("True: new particles appear on the end side of the cursor; false: on the start side.")
      .method("ChangeLength", &RopeCursor::ChangeLength);
  // The strings are separate from the C++ enumerators, so renaming an enumerator leaves the
  // registered name unchanged.
  r.enumeration<ParticleAttachment::ParticleGroup>({{"First", ParticleAttachment::ParticleGroup::First},
                                                    {"Last", ParticleAttachment::ParticleGroup::Last}});
  // Static gives the particle zero inverse mass and places it on the target's path in each
  // sub-step. Dynamic keeps its mass and shares the correction with the target's body.
  r.enumeration<ParticleAttachment::AttachmentType>(
      {{"Static", ParticleAttachment::AttachmentType::Static},
       {"Dynamic", ParticleAttachment::AttachmentType::Dynamic}});
  // An attachment without a target is skipped when holds are gathered. Compliance matters for
  // dynamic holds only, and negative values count as 0 there.
  r.component<ParticleAttachment>("ParticleAttachment")
      .field("target", &ParticleAttachment::target)
      .describe("The node the particle is held to (its world position is the hold point).")
      .field("particleGroup", &ParticleAttachment::particleGroup)
      .field("attachmentType", &ParticleAttachment::attachmentType)
      .field("compliance", &ParticleAttachment::compliance)
      .describe("Softness of a dynamic attachment, m/N (0 = rigid).")
      .range(0, 1);
  r.component<RopeRigidBody>("RopeRigidBody")
      .field("kinematicForParticles", &RopeRigidBody::kinematicForParticles)
      .describe("True: rope particles cannot move the body (it still pushes them).");
  // With this layout 0x00020001 means mask 2 and category 1. A surface element collides only if
  // the filters of both its end particles accept the collider's.
  r.component<RopeColliderFilter>("RopeColliderFilter")
      .field("filter", &RopeColliderFilter::filter)
      .describe("Collision mask in the high 16 bits, category bits in the low 16 bits.");
  r.component<RopeExtrudedRenderer>("RopeExtrudedRenderer")
      .field("thicknessScale", &RopeExtrudedRenderer::thicknessScale)
      .describe("Multiplies every particle's radius for drawing (0 draws nothing visible).")
      .range(0, 100)
      // The mesh grows with sides × particles; a tube reads round from 3 to 64 sides.
      .field("sides", &RopeExtrudedRenderer::sides)
      .describe("Vertices per ring (>= 3).")
      .range(3, 64);
}

}  // namespace ra
