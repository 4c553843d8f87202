#include "platform/rope/RopeSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/rope/ParticleAttachment.h"
#include "platform/rope/Rope.h"
#include "platform/rope/RopeSystem.h"

namespace ra {

namespace {

/// One attachment's state for the step being simulated.
struct Hold {
  int index = -1;
  Vector3 from, to;  // hold point at the step's start and end, solver space
  bool dynamic = false;
  RopeBodyState body;
  Vector3 worldPoint;
  float compliance = 0;
  Vector3 offset;  // the body's share of the hold's corrections this step, solver space
};

void gatherHolds(Rope& rope, RopeColliderSource* source, const SolverFrame& f, std::vector<Hold>& holds) {
  holds.clear();
  for (ParticleAttachment* a : rope.node().getComponents<ParticleAttachment>()) {
    Node* target = a->target.get();
    int index = a->particleIndex();
    if (!a->isActiveAndEnabled() || !target || index < 0) continue;
    Vector3 world = target->position();
    if (!world.isFinite()) continue;  // a broken target must not poison the rope
    Hold h;
    h.index = index;
    h.to = f.toSolver(world);
    h.from = a->hasPrevious ? a->previousTarget : h.to;
    a->previousTarget = h.to;
    a->hasPrevious = true;
    h.worldPoint = world;
    h.dynamic = a->attachmentType == ParticleAttachment::AttachmentType::Dynamic;
    h.compliance = std::max(0.0f, a->compliance);
    if (h.dynamic && source) source->findBody(*target, world, h.body);
    holds.push_back(h);
  }
}

// The hold shares each correction between the particle and the body by their inverse masses. The
// body is not moved within the step: its share accumulates as an offset of the hold point, and
// once the step is done the body gets the velocity that covers that offset over one step.
void projectDynamic(RopeParticles& p, Hold& h, Vector3 point, float h2) {
  Vector3 a = point + h.offset;
  Vector3& x = p.x[size_t(h.index)];
  Vector3 diff = x - a;
  float len = diff.length();
  float wp = p.w[size_t(h.index)], wb = h.body.inverseMass;
  float denom = wp + wb + h.compliance / h2;
  if (len < 1e-9f || denom <= 0) return;
  Vector3 n = diff / len;
  float dl = -len / denom;
  x += n * (wp * dl);
  h.offset -= n * (wb * dl);
}

}  // namespace

int RopeSolver::particleCount() const {
  int n = 0;
  for (const Rope* r : ropes_) n += r->particleCount();
  return n;
}

Vector3 RopeSolver::particlePosition(int index) const {
  for (const Rope* r : ropes_) {
    if (index < 0) break;
    if (index < r->particleCount()) return r->particlePosition(index);
    index -= r->particleCount();
  }
  return {};
}

SolverFrame RopeSolver::frame() const {
  if (!hasNode()) return {};
  return {node().position(), node().rotation()};
}

void RopeSolver::step(float dt, RopeColliderSource* source) {
  if (!(dt > 0) || !std::isfinite(dt)) return;
  SolverFrame f = frame();
  for (Rope* r : std::vector<Rope*>(ropes_))
    if (r->isActiveAndEnabled() && r->syncWithBlueprint()) stepRope(*r, dt, source, f);
  ++steps_;
}

void RopeSolver::stepRope(Rope& rope, float dt, RopeColliderSource* source, const SolverFrame& f) {
  static thread_local std::vector<Hold> holds;
  RopeParticles& p = rope.mutableParticles();
  const RopeSolverSettings& s = settings;
  const int n = p.count();
  const int substeps = std::max(1, s.substeps), iterations = std::max(1, s.iterations);
  const float h = dt / float(substeps), h2 = h * h, invH = 1.0f / h;
  const Vector3 g = f.directionToSolver(s.gravity) * h;
  const float damp = 1.0f / (1.0f + std::max(0.0f, s.damping) * h);
  const float alphaStretch = std::max(0.0f, s.stretchCompliance) / h2;
  const float alphaBend = std::max(0.0f, s.bendCompliance) / h2;
  const float maxSpeed2 = s.maxSpeed * s.maxSpeed;

  gatherHolds(rope, source, f, holds);
  for (int i = 0; i < n; ++i) p.w[size_t(i)] = 1.0f / p.mass[size_t(i)];
  for (const Hold& hd : holds)
    if (!hd.dynamic) p.w[size_t(hd.index)] = 0;
  ignoredBodies_.clear();
  for (const Hold& hd : holds)
    if (hd.body.body) ignoredBodies_.push_back(hd.body.body);
  collisions_.begin(source, p, f, dt, s.collisionMargin, ignoredBodies_);
  const bool softBend = prepareBending(p, alphaBend, bendScratch_);  // the masses and pins hold for the step

  Vector3* x = p.x.data();
  Vector3* v = p.v.data();
  Vector3* prev = p.prev.data();
  const float* w = p.w.data();
  // Moves free particles under gravity for the next sub-step, keeping where they started.
  auto predict = [&](int i) {
    prev[i] = x[i];
    if (w[i] > 0) {
      v[i] = (v[i] + g) * damp;
      x[i] += v[i] * h;
    }
  };
  for (int i = 0; i < n; ++i) predict(i);
  bool broken = false;
  for (int sub = 0; sub < substeps; ++sub) {
    const float tEnd = float(sub + 1) / float(substeps);
    for (const Hold& hd : holds)
      if (!hd.dynamic) x[hd.index] = Vector3::lerpUnclamped(hd.from, hd.to, tEnd);
    resetChain(p, scratch_);
    for (int it = 0; it < iterations; ++it) {
      if (it == 0)
        solveBending(p, alphaBend, softBend,
                     bendScratch_);  // bending is soft; one pass per sub-step holds it
      solveChain(p, alphaStretch, scratch_);
      for (Hold& hd : holds)
        if (hd.dynamic) projectDynamic(p, hd, Vector3::lerpUnclamped(hd.from, hd.to, tEnd), h2);
    }
    // The last pass can itself overshoot on a short element, so the limit is checked every time.
    limitStretch(p, s.maxStretch);
    collisions_.collide(p, h, s.friction);
    for (const Hold& hd : holds)
      if (!hd.dynamic) x[hd.index] = Vector3::lerpUnclamped(hd.from, hd.to, tEnd);
    // Velocities from the moves, and in the same pass the next sub-step's prediction.
    const bool more = sub + 1 < substeps;
    for (int i = 0; i < n; ++i) {
      // x - x is 0 for a finite coordinate and NaN otherwise: one test for all three.
      const Vector3 xi = x[i];
      if (!((xi.x - xi.x) + (xi.y - xi.y) + (xi.z - xi.z) == 0.0f)) {
        x[i] = prev[i].isFinite() ? prev[i] : Vector3{};
        v[i] = {};
        broken = true;
      } else {
        Vector3 vel = (x[i] - prev[i]) * invH;
        float sq = vel.sqrLength();
        v[i] = sq > maxSpeed2 ? vel * (s.maxSpeed / std::sqrt(sq)) : vel;
      }
      if (more) predict(i);
    }
  }
  collisions_.end(source, f);
  for (const Hold& hd : holds) {
    if (!hd.dynamic || !source || !hd.body.body || hd.body.inverseMass <= 0) continue;
    // The velocity change that covers the body's share over one step, limited by the solver's
    // speed limit as a safety net.
    Vector3 impulse = hd.offset / (dt * hd.body.inverseMass);
    float maxImpulse = s.maxSpeed / hd.body.inverseMass;
    if (impulse.length() > maxImpulse) impulse = impulse.normalized() * maxImpulse;
    source->applyImpulse(hd.body.body, f.directionToWorld(impulse), hd.worldPoint);
  }
  if (broken)
    Log::error("rope \"" + rope.node().name + "\": a particle left the finite range and was put back");
}

void RopeSolver::onEnable() { engine().subsystem<RopeSystem>().add(*this); }

void RopeSolver::onDisable() {
  if (RopeSystem* sys = engine().findSubsystem<RopeSystem>()) sys->remove(*this);
  // Attachments resume from where their targets are when the solver runs again.
  for (Rope* r : ropes_)
    for (ParticleAttachment* a : r->node().getComponents<ParticleAttachment>()) a->hasPrevious = false;
}

void RopeSolver::onDestroy() {
  for (Rope* r : std::vector<Rope*>(ropes_)) r->removeFromSolver();
}

void RopeSolver::addRope(Rope& rope) {
  if (std::find(ropes_.begin(), ropes_.end(), &rope) == ropes_.end()) ropes_.push_back(&rope);
}

void RopeSolver::removeRope(Rope& rope) {
  ropes_.erase(std::remove(ropes_.begin(), ropes_.end(), &rope), ropes_.end());
}

}  // namespace ra
