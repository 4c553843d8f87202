#include "platform/ropesim/RopeSolver.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Float4.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeSystem.h"

namespace ra {

namespace {

using Hold = RopeSolver::Hold;

void gatherHolds(Rope& rope, RopeColliderSource* source, const SolverFrame& f, std::vector<Hold>& holds) {
  holds.clear();
  rope.node().eachComponent<ParticleAttachment>([&](ParticleAttachment& attachment) {
    ParticleAttachment* a = &attachment;
    Node* target = a->target.get();
    int index = a->particleIndex();
    if (!a->isActiveAndEnabled() || !target || index < 0) return;
    Vector3 world = target->position();
    if (!world.isFinite()) return;  // a broken target must not poison the rope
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
  });
}

// The hold shares each correction between the particle and the body by their inverse masses. The
// body is not moved within the step: its share accumulates as an offset of the hold point, and
// once the step is done the body gets the velocity that covers that offset over one step.
void projectDynamic(RopeWork& q, Hold& h, Vector3 point, float h2) {
  Vector3 a = point + h.offset;
  Vector3 x = q.position(h.index);
  Vector3 diff = x - a;
  float len = diff.length();
  float wp = q.w[h.index], wb = h.body.inverseMass;
  float denom = wp + wb + h.compliance / h2;
  if (len < 1e-9f || denom <= 0) return;
  Vector3 n = diff / len;
  float dl = -len / denom;
  q.setPosition(h.index, x + n * (wp * dl));
  h.offset -= n * (wb * dl);
}

/// One sub-step's motion of the particles: gravity and damping on the velocity, then the move,
/// keeping where each started.
struct Motion {
  Vector3 g;  // gravity's velocity change per sub-step, solver space
  float damp, h, invH, maxSpeed;
};

// Pinned particles are moved too: their holds put them back before anything reads them, and
// their velocities come from the holds' moves, so one branch-free pass serves every particle.
// Within a step velocities live only in the moves (x - prev); they are stored once it ends.
void predict(RopeWork& q, const Motion& m) {
  forLanes(0, q.n, [&](int i, auto lane) {
    using F = decltype(lane);
    const F damp = F::splat(m.damp), h = F::splat(m.h);
    auto axis = [&](float* x, float* prev, const float* v, float g) {
      const F xi = F::load(x + i);
      xi.store(prev + i);
      (xi + (F::load(v + i) + F::splat(g)) * damp * h).store(x + i);
    };
    axis(q.x.data(), q.px.data(), q.vx.data(), m.g.x);
    axis(q.y.data(), q.py.data(), q.vy.data(), m.g.y);
    axis(q.z.data(), q.pz.data(), q.vz.data(), m.g.z);
  });
}

/// Puts the particles among count from first that left the finite range back where their
/// sub-step started (or at the origin), with no move.
void restoreNonFinite(RopeWork& q, int first, int count) {
  for (int i = first; i < first + count; ++i) {
    if (q.position(i).isFinite()) continue;
    const Vector3 back = q.previous(i).isFinite() ? q.previous(i) : Vector3{};
    q.setPosition(i, back);
    q.px[size_t(i)] = back.x;
    q.py[size_t(i)] = back.y;
    q.pz[size_t(i)] = back.z;
  }
}

/// Ends a sub-step: velocities from its moves, within the speed limit, then either the next
/// sub-step's prediction from them or, after the last, the velocities stored. A particle that
/// left the finite range is put back at rest; true when there was one.
bool finishSubstep(RopeWork& q, const Motion& m, bool last) {
  const float max2 = m.maxSpeed * m.maxSpeed;
  bool broken = false;
  forLanes(0, q.n, [&](int i, auto lane) {
    using F = decltype(lane);
    F x = F::load(q.x.data() + i), y = F::load(q.y.data() + i), z = F::load(q.z.data() + i);
    // x - x is 0 for a finite coordinate and NaN otherwise: one test for all three.
    if (F::any((x - x) + (y - y) + (z - z) != F::splat(0.0f))) {
      restoreNonFinite(q, i, F::kWidth);
      broken = true;
      x = F::load(q.x.data() + i);
      y = F::load(q.y.data() + i);
      z = F::load(q.z.data() + i);
    }
    const F invH = F::splat(m.invH);
    F vx = (x - F::load(q.px.data() + i)) * invH, vy = (y - F::load(q.py.data() + i)) * invH,
      vz = (z - F::load(q.pz.data() + i)) * invH;
    const F sq = vx * vx + vy * vy + vz * vz;
    const auto fast = sq > F::splat(max2);
    if (F::any(fast)) {  // rare: the square root and division only then
      const F f = F::splat(m.maxSpeed) / sqrt(sq);
      vx = select(fast, vx * f, vx);
      vy = select(fast, vy * f, vy);
      vz = select(fast, vz * f, vz);
    }
    if (last) {
      vx.store(q.vx.data() + i);
      vy.store(q.vy.data() + i);
      vz.store(q.vz.data() + i);
      return;
    }
    const F damp = F::splat(m.damp), h = F::splat(m.h);
    x.store(q.px.data() + i);
    y.store(q.py.data() + i);
    z.store(q.pz.data() + i);
    (x + (vx + F::splat(m.g.x)) * damp * h).store(q.x.data() + i);
    (y + (vy + F::splat(m.g.y)) * damp * h).store(q.y.data() + i);
    (z + (vz + F::splat(m.g.z)) * damp * h).store(q.z.data() + i);
  });
  return broken;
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
  // A rope may leave the solver during its step; the walk goes over a copy kept for its storage.
  ropeWalk_.assign(ropes_.begin(), ropes_.end());
  for (Rope* r : ropeWalk_)
    if (r->isActiveAndEnabled() && r->syncWithBlueprint()) stepRope(*r, dt, source, f);
  ++steps_;
}

void RopeSolver::stepRope(Rope& rope, float dt, RopeColliderSource* source, const SolverFrame& f) {
  std::vector<Hold>& holds = holds_;  // kept between steps so a step allocates nothing
  RopeParticles& p = rope.mutableParticles();
  const RopeSolverSettings& s = settings;
  const int n = p.count();
  const int substeps = std::max(1, s.substeps), iterations = std::max(1, s.iterations);
  const float h = dt / float(substeps), h2 = h * h;
  const Motion motion{f.directionToSolver(s.gravity) * h, 1.0f / (1.0f + std::max(0.0f, s.damping) * h), h,
                      1.0f / h, s.maxSpeed};
  const float alphaStretch = std::max(0.0f, s.stretchCompliance) / h2;
  const float alphaBend = std::max(0.0f, s.bendCompliance) / h2;

  gatherHolds(rope, source, f, holds);
  for (int i = 0; i < n; ++i) p.w[size_t(i)] = 1.0f / p.mass[size_t(i)];
  for (const Hold& hd : holds)
    if (!hd.dynamic) p.w[size_t(hd.index)] = 0;
  ignoredBodies_.clear();
  for (const Hold& hd : holds)
    if (hd.body.body) ignoredBodies_.push_back(hd.body.body);
  if (RigidBody* through = rope.passThrough.get()) ignoredBodies_.push_back(through);
  collisions_.begin(source, p, f, dt, s.collisionMargin, ignoredBodies_, rope.surfaceCollisions);
  const bool self = rope.selfCollisions;
  if (self) selfCollisions_.begin(p, dt, s.collisionMargin);
  RopeWork& q = work_;
  q.load(p);
  const bool softBend = prepareBending(q, alphaBend, bendScratch_);  // the masses and pins hold for the step

  auto placeStatic = [&](float t) {
    for (const Hold& hd : holds)
      if (!hd.dynamic) q.setPosition(hd.index, Vector3::lerpUnclamped(hd.from, hd.to, t));
  };
  predict(q, motion);
  bool broken = false;
  for (int sub = 0; sub < substeps; ++sub) {
    const float tEnd = float(sub + 1) / float(substeps);
    placeStatic(tEnd);
    q.easeRest(p, tEnd);
    resetChain(q, scratch_);
    for (int it = 0; it < iterations; ++it) {
      // Bending is soft; one pass per sub-step holds it.
      if (it == 0) solveBending(q, alphaBend, softBend, bendScratch_);
      solveChain(q, alphaStretch, scratch_);
      for (Hold& hd : holds)
        if (hd.dynamic) projectDynamic(q, hd, Vector3::lerpUnclamped(hd.from, hd.to, tEnd), h2);
    }
    // The last pass can itself overshoot on a short element, so the limit is checked every time.
    limitStretch(q, s.maxStretch);
    // Colliders come last: a particle pushed by its own rope must still end outside them.
    if (self) selfCollisions_.collide(q, p);
    collisions_.collide(q, p, h, s.friction);
    collisions_.collideElements(q, p, h, s.friction);
    placeStatic(tEnd);
    broken |= finishSubstep(q, motion, sub + 1 == substeps);
  }
  q.store(p);
  p.restFrom = p.rest;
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
