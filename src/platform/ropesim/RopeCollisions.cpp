/*
 * Carries one rope step through three stages that share per-collider arrays indexed alike. begin
 * queries the source in world space, converts the shapes to solver space and gives each particle a
 * slice of one flat candidate list. collide then runs after each sub-step, sweeping particles from
 * their previous to their current position and letting resolve correct them and add up impulses
 * per collider. end turns those sums back to world space and hands them to the source. It must
 * follow the step's last collide and come before the next begin, which discards the gathered
 * colliders.
 */
#include "platform/ropesim/RopeCollisions.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Float4.h"

namespace ra {
namespace {

Vector3 shapeHalfExtents(const PreparedShape& s) {
  auto absv = [](Vector3 v) { return Vector3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
  switch (s.kind) {
    case RopeShape::Kind::Sphere:
      return Vector3::one() * s.size.x;
    case RopeShape::Kind::Capsule:
      return absv(s.axis[1]) * s.size.y + Vector3::one() * s.size.x;
    case RopeShape::Kind::Box:
    default:
      return absv(s.axis[0]) * s.size.x + absv(s.axis[1]) * s.size.y + absv(s.axis[2]) * s.size.z;
  }
}

}  // namespace

void RopeCollisions::begin(RopeColliderSource* source, const RopeParticles& p, const SolverFrame& frame,
                           float dt, float margin, const std::vector<void*>& ignoredBodies, bool surface) {
  proxies_.clear();
  shapes_.clear();
  lists_.clear();
  elementLists_.clear();
  surface_ = surface && p.count() > 1;
  dt_ = dt;
  margin_ = margin;
  const int n = p.count();
  if (!source || n == 0) return;
  // World bounds of everything the particles can reach this step.
  reach_.resize(size_t(n));
  anchor_.assign(p.x.begin(), p.x.end());
  Vector3 lo, hi;
  for (int i = 0; i < n; ++i) {
    // Radius 0.05 at speed 3 with dt 0.02 and margin 0.01 gives a reach of 0.12.
    float r = p.radius[size_t(i)] + p.v[size_t(i)].length() * dt + margin;
    reach_[size_t(i)] = r;
    Vector3 w = frame.toWorld(p.x[size_t(i)]);
    for (int a = 0; a < 3; ++a) {
      float l = w[a] - r, u = w[a] + r;
      lo[a] = i == 0 || l < lo[a] ? l : lo[a];
      hi[a] = i == 0 || u > hi[a] ? u : hi[a];
    }
  }
  source->queryColliders(Bounds::fromMinMax(lo, hi), proxies_);
  if (!ignoredBodies.empty()) {
    auto ignored = [&](const RopeColliderProxy& c) {
      return c.body && std::find(ignoredBodies.begin(), ignoredBodies.end(), c.body) != ignoredBodies.end();
    };
    // Must happen before the arrays below are sized, since index k has to mean the same collider
    // in all of them. A collider with a null body is never dropped here.
    proxies_.erase(std::remove_if(proxies_.begin(), proxies_.end(), ignored), proxies_.end());
  }
  if (proxies_.empty()) return;
  size_t c = proxies_.size();
  shapes_.resize(c);
  boxes_.resize(c);
  impulse_.assign(c, Vector3{});
  impulsePoint_.assign(c, Vector3{});
  impulseWeight_.assign(c, 0.0f);
  for (size_t k = 0; k < c; ++k) {
    RopeShape s = proxies_[k].shape;
    s.center = frame.toSolver(s.center);
    s.rotation = frame.rotation.inverse() * s.rotation;
    shapes_[k] = PreparedShape::from(s);
    Vector3 e = shapeHalfExtents(shapes_[k]);
    boxes_[k] = {shapes_[k].center - e, shapes_[k].center + e};
  }
  start_.resize(size_t(n));
  count_.resize(size_t(n));
  for (int i = 0; i < n; ++i) buildList(i, p.x[size_t(i)], p.filter[size_t(i)]);
  if (!surface_) return;
  elementStart_.resize(size_t(n - 1));
  elementCount_.resize(size_t(n - 1));
  elementAnchor_.resize(size_t(n - 1) * 2);
  for (int k = 0; k + 1 < n; ++k) buildElementList(k, p, p.x[size_t(k)], p.x[size_t(k) + 1]);
}

void RopeCollisions::buildList(int i, Vector3 x, uint32_t filter) {
  float r = reach_[size_t(i)];
  // A rebuild during the step appends a new slice; the old one stays unused in the list until the
  // next begin.
  start_[size_t(i)] = int(lists_.size());
  int found = 0;
  for (size_t k = 0; k < shapes_.size(); ++k) {
    const Vector3& lo = boxes_[k].lo;
    const Vector3& hi = boxes_[k].hi;
    if (x.x + r < lo.x || x.x - r > hi.x || x.y + r < lo.y || x.y - r > hi.y || x.z + r < lo.z ||
        x.z - r > hi.z)
      continue;
    if (!ropeFiltersCollide(filter, proxies_[k].filter)) continue;
    lists_.push_back({{lo.x, lo.y, lo.z, 0}, {hi.x, hi.y, hi.z, 0}, int(k)});
    ++found;
  }
  count_[size_t(i)] = found;
  anchor_[size_t(i)] = x;
}

void RopeCollisions::collide(RopeWork& q, const RopeParticles& p, float h, float friction) {
  if (shapes_.empty()) return;
  const int n = q.n;
  if (int(start_.size()) != n) return;  // particles changed since begin; next step regathers
  for (int i = 0; i < n; ++i) {
    Vector3 x = q.position(i);
    // A particle pushed farther than its reach by the constraints looks again.
    float slack = reach_[size_t(i)] - p.radius[size_t(i)];
    if ((x - anchor_[size_t(i)]).sqrLength() > slack * slack) {
      // Twice the sub-step's move leaves room for further drift before the list has to be built
      // again.
      reach_[size_t(i)] = p.radius[size_t(i)] + (x - q.previous(i)).length() * 2 + margin_;
      buildList(i, x, p.filter[size_t(i)]);
    }
    int s = start_[size_t(i)], e = s + count_[size_t(i)];
    if (s == e) continue;
    // Most candidates are merely near: a swept box that misses the shape's box cannot touch it,
    // and the test is far cheaper than the sweep.
    const Float4 r = Float4::set(p.radius[size_t(i)], p.radius[size_t(i)], p.radius[size_t(i)], 0);
    const Vector3 a = q.previous(i);
    const Float4 start = Float4::set(a.x, a.y, a.z, 0);
    Float4 lo, hi;
    auto sweptBox = [&] {
      const Float4 end = Float4::set(x.x, x.y, x.z, 0);
      lo = min(start, end) - r;
      hi = max(start, end) + r;
    };
    sweptBox();
    bool moved = false;
    for (int j = s; j < e; ++j) {
      const Candidate& c = lists_[size_t(j)];
      // The fourth lanes are zero on both sides, so they never count as a gap.
      if (Float4::any(Float4::load(c.lo) > hi) || Float4::any(lo > Float4::load(c.hi))) continue;
      resolve(p, i, x, a, c.shape, h, friction);
      moved = true;
      // The next candidate must be tested against the corrected position, not the one before the
      // push.
      sweptBox();
    }
    if (moved) q.setPosition(i, x);
  }
}

void RopeCollisions::resolve(const RopeParticles& p, int i, Vector3& x, Vector3 a, int c, float h,
                             float friction) {
  const PreparedShape& shape = shapes_[size_t(c)];
  float r = p.radius[size_t(i)];
  float t;
  Vector3 n;
  if (!sweepSphere(shape, a, x, r, t, n)) return;
  Vector3 before = x;
  if (t > 0) {
    // Stop at the first touch: keep the tangential part of the move, drop what goes into the shape.
    Vector3 touch = a + (x - a) * t;
    // With n = (0, 1, 0), touch = (0.5, 0, 0) and x = (1, -1, 0), into is -1 and x becomes (1, 0,
    // 0): the slide survives.
    float into = Vector3::dot(x - touch, n);
    if (into < 0) x -= n * into;
  }
  Vector3 normal;
  // Catches overlap the sweep step leaves, including a particle that started inside; friction and
  // the impulse bound then use this newer normal.
  float gap = shapeDistance(shape, x, normal) - r;
  if (gap < 0) {
    x += normal * (-gap);
    n = normal;
  }
  if (friction > 0) {
    // Friction removes a share of the tangential move since the sub-step began; 1 or more cancels
    // it entirely.
    Vector3 move = x - a;
    Vector3 slip = move - n * Vector3::dot(move, n);
    x -= slip * clamp01(friction);
  }
  if (proxies_[size_t(c)].receivesImpulses && p.w[size_t(i)] > 0) {
    // The push on the particle is the reaction the body feels, over this sub-step, up to the
    // particle's own move into the shape: a particle that was already inside (a prop let go
    // around the arm's tip) is put out without shooting the body away.
    Vector3 j = (before - x) * (p.mass[size_t(i)] / h);
    // With mass 0.1 and h 0.01, a push of 0.02 gives 0.2 N·s, but a move inward of only 0.005 caps
    // it at 0.05. A particle moving outward gives none.
    float bound = std::max(0.0f, Vector3::dot(a - before, n)) * (p.mass[size_t(i)] / h);
    if (float len = j.length(); len > bound) j = len > 0 ? j * (bound / len) : j;
    impulse_[size_t(c)] += j;
    float wgt = j.length();
    // Weighted by impulse size: 3 at x = 0 and 1 at x = 4 average to x = 1 in end.
    impulsePoint_[size_t(c)] += x * wgt;
    impulseWeight_[size_t(c)] += wgt;
  }
}

void RopeCollisions::end(RopeColliderSource* source, const SolverFrame& frame) {
  if (!source) return;
  for (size_t k = 0; k < proxies_.size(); ++k) {
    // Zero weight means no impulse was gathered, and skipping it also avoids dividing by zero.
    if (impulseWeight_[k] <= 0) continue;
    Vector3 point = impulsePoint_[k] / impulseWeight_[k];
    source->applyImpulse(proxies_[k].body, frame.directionToWorld(impulse_[k]), frame.toWorld(point));
  }
}

}  // namespace ra
