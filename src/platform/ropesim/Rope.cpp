/*
 * Turns a blueprint's generated particles into live ones in solver space and ties them to the
 * solver that moves them. Enabling finds the solver, joins it and loads; after that the solver
 * asks for a sync before stepping the rope, which is where a regenerated blueprint is picked up.
 * Leaving the solver drops only the link, so rejoining continues with the same particles unless
 * the blueprint has changed.
 */
#include "platform/ropesim/Rope.h"

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/RopeSolver.h"

namespace ra {

void Rope::setBlueprint(std::shared_ptr<RopeBlueprint> blueprint) {
  if (blueprint == blueprint_) return;
  blueprint_ = std::move(blueprint);
  if (!blueprint_) {
    particles_.clear();
    // Forgetting the source lets the same blueprint load again if it is assigned later.
    loadedFrom_ = 0;
  }
  if (solver_) syncWithBlueprint();
}

bool Rope::syncWithBlueprint() {
  if (!blueprint_) return loaded();
  // A blueprint that came from data has a path but was never generated: generate it once.
  if (!blueprint_->generated() && blueprint_->instanceId() != generationTried_ &&
      blueprint_->controlPointCount() > 0) {
    // Recorded before the attempt, so a path that cannot be generated logs its error once and not
    // on every step.
    generationTried_ = blueprint_->instanceId();
    blueprint_->generate();
  }
  // The id is compared as well as the count because two blueprints can both be at generation 1.
  if (blueprint_->generated() &&
      (blueprint_->instanceId() != loadedFrom_ || blueprint_->generation() != loadedGeneration_))
    load();
  return loaded();
}

void Rope::load() {
  const RopeBlueprintParticles& bp = blueprint_->particles();
  SolverFrame frame = solver_ ? solver_->frame() : SolverFrame{};
  RopeParticles p;
  size_t n = bp.positions.size();
  for (size_t i = 0; i < n; ++i) {
    // Blueprint space is this rope node's local space.
    Vector3 x = frame.toSolver(node().transformPoint(bp.positions[i]));
    p.x.push_back(x);
    p.prev.push_back(x);
    p.v.push_back({});
    p.mass.push_back(bp.masses[i]);
    p.w.push_back(1.0f / bp.masses[i]);
    p.radius.push_back(bp.radii[i]);
    p.filter.push_back(bp.filters[i]);
    p.color.push_back(bp.colors[i]);
  }
  // Five particles have four elements and three inner bends; the guards keep the unsigned n from
  // wrapping at 0 or 1.
  p.rest.assign(n > 0 ? n - 1 : 0, bp.spacing);
  p.restFrom = p.rest;
  p.bendRest.assign(n > 1 ? n - 2 : 0, 0.0f);
  particles_ = std::move(p);
  spacing_ = bp.spacing;
  loadedFrom_ = blueprint_->instanceId();
  loadedGeneration_ = blueprint_->generation();
  // The old hold points belong to the replaced particles; once cleared, the next step starts each
  // hold at its target's current position.
  for (ParticleAttachment* a : node().getComponents<ParticleAttachment>()) a->hasPrevious = false;
}

void Rope::addToSolver() {
  if (solver_ || !hasNode()) return;
  RopeSolver* s = node().getComponentInParent<RopeSolver>();
  if (!s) {
    Log::warning("rope \"" + node().path() +
                 "\" has no RopeSolver on its node or above; it is not simulated");
    return;
  }
  // Set before the sync, because load() converts positions with the solver's frame.
  solver_ = s;
  s->addRope(*this);
  syncWithBlueprint();
}

void Rope::removeFromSolver() {
  if (!solver_) return;
  solver_->removeRope(*this);
  solver_ = nullptr;
}

float Rope::restLength() const {
  float sum = 0;
  for (float r : particles_.rest) sum += r;
  return sum;
}

float Rope::currentLength() const {
  float sum = 0;
  for (int k = 0; k + 1 < particles_.count(); ++k)
    sum += (particles_.x[size_t(k) + 1] - particles_.x[size_t(k)]).length();
  return sum;
}

// Sums the ropes ahead of this one: after ropes of 10 and 7 particles the offset is 17, and it
// shifts when either count changes.
int Rope::solverOffset() const {
  if (!solver_) return 0;
  int offset = 0;
  for (const Rope* r : solver_->ropes()) {
    if (r == this) break;
    offset += r->particleCount();
  }
  return offset;
}

RopeElement Rope::element(int i) const {
  int o = solverOffset();
  return {o + i, o + i + 1, particles_.rest[size_t(i)]};
}

std::vector<RopeElement> Rope::elements() const {
  std::vector<RopeElement> out;
  int o = solverOffset();
  out.reserve(size_t(elementCount()));
  for (int i = 0; i < elementCount(); ++i) out.push_back({o + i, o + i + 1, particles_.rest[size_t(i)]});
  return out;
}

void Rope::onEnable() { addToSolver(); }
void Rope::onDisable() { removeFromSolver(); }
void Rope::onDestroy() { removeFromSolver(); }

}  // namespace ra
