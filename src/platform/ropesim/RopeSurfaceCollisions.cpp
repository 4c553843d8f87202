// Surface collisions of RopeCollisions: each element between two particles collides with the
// colliders as a capsule whose radius runs from one particle's radius to the other's.
#include <cmath>

#include "platform/core/Float4.h"
#include "platform/ropesim/RopeCollisions.h"

namespace ra {
namespace {

/// Golden-section steps: the element's distance to a convex shape is convex along it, so the
/// search closes in on the nearest point; twelve steps leave under 0.5 % of the element.
constexpr int kSearchSteps = 12;
constexpr float kGolden = 0.618034f;

struct Nearest {
  float s = 0, gap = 0;
  Vector3 normal;
};

/// The point of the element x0..x1 (radii r0..r1) nearest to the shape's surface.
Nearest nearestOnElement(const PreparedShape& shape, Vector3 x0, Vector3 x1, float r0, float r1) {
  auto gapAt = [&](float s, Vector3& n) { return shapeDistance(shape, x0 + (x1 - x0) * s, n) - (r0 + (r1 - r0) * s); };
  float a = 0, b = 1;
  float c = b - (b - a) * kGolden, d = a + (b - a) * kGolden;
  Vector3 n;
  float fc = gapAt(c, n), fd = gapAt(d, n);
  for (int i = 0; i < kSearchSteps; ++i) {
    if (fc < fd) {
      b = d;
      d = c;
      fd = fc;
      c = b - (b - a) * kGolden;
      fc = gapAt(c, n);
    } else {
      a = c;
      c = d;
      fc = fd;
      d = a + (b - a) * kGolden;
      fd = gapAt(d, n);
    }
  }
  Nearest out;
  out.s = (a + b) * 0.5f;
  out.gap = gapAt(out.s, out.normal);
  return out;
}

}  // namespace

void RopeCollisions::buildElementList(int k, const RopeParticles& p, Vector3 x0, Vector3 x1) {
  const size_t uk = size_t(k);
  const float r = std::fmax(reach_[uk], reach_[uk + 1]);
  const uint32_t f0 = p.filter[uk], f1 = p.filter[uk + 1];
  elementStart_[uk] = int(elementLists_.size());
  int found = 0;
  for (size_t c = 0; c < shapes_.size(); ++c) {
    const Vector3& lo = boxes_[c].lo;
    const Vector3& hi = boxes_[c].hi;
    bool apart = false;
    for (int a = 0; a < 3 && !apart; ++a)
      apart = std::fmax(x0[a], x1[a]) + r < lo[a] || std::fmin(x0[a], x1[a]) - r > hi[a];
    if (apart) continue;
    if (!ropeFiltersCollide(f0, proxies_[c].filter) || !ropeFiltersCollide(f1, proxies_[c].filter)) continue;
    elementLists_.push_back({{lo.x, lo.y, lo.z, 0}, {hi.x, hi.y, hi.z, 0}, int(c)});
    ++found;
  }
  elementCount_[uk] = found;
  elementAnchor_[uk * 2] = x0;
  elementAnchor_[uk * 2 + 1] = x1;
}

void RopeCollisions::collideElements(RopeWork& q, const RopeParticles& p, float h, float friction) {
  if (!surface_ || shapes_.empty()) return;
  const int n = q.n;
  if (int(elementStart_.size()) != n - 1 || int(start_.size()) != n) return;  // resized since begin
  for (int k = 0; k + 1 < n; ++k) {
    const size_t uk = size_t(k);
    Vector3 x0 = q.position(k), x1 = q.position(k + 1);
    const float r = std::fmax(p.radius[uk], p.radius[uk + 1]);
    const float slack = std::fmax(reach_[uk], reach_[uk + 1]) - r;
    // An element pushed beyond its reach by the constraints looks again, as particles do.
    if ((x0 - elementAnchor_[uk * 2]).sqrLength() > slack * slack ||
        (x1 - elementAnchor_[uk * 2 + 1]).sqrLength() > slack * slack)
      buildElementList(k, p, x0, x1);
    const int s = elementStart_[uk], e = s + elementCount_[uk];
    if (s == e) continue;
    const Vector3 a0 = q.previous(k), a1 = q.previous(k + 1);
    const Float4 rr = Float4::set(r, r, r, 0);
    auto box = [&](Float4& lo, Float4& hi) {
      const Float4 p0 = Float4::set(a0.x, a0.y, a0.z, 0), p1 = Float4::set(a1.x, a1.y, a1.z, 0);
      const Float4 c0 = Float4::set(x0.x, x0.y, x0.z, 0), c1 = Float4::set(x1.x, x1.y, x1.z, 0);
      lo = min(min(p0, p1), min(c0, c1)) - rr;
      hi = max(max(p0, p1), max(c0, c1)) + rr;
    };
    Float4 lo, hi;
    box(lo, hi);
    for (int j = s; j < e; ++j) {
      const Candidate& c = elementLists_[size_t(j)];
      if (Float4::any(Float4::load(c.lo) > hi) || Float4::any(lo > Float4::load(c.hi))) continue;
      resolveElement(p, q, k, c.shape, h, friction);
      x0 = q.position(k);
      x1 = q.position(k + 1);
      box(lo, hi);
    }
  }
}

void RopeCollisions::resolveElement(const RopeParticles& p, RopeWork& q, int k, int c, float h,
                                    float friction) {
  const size_t uk = size_t(k);
  const Vector3 x0 = q.position(k), x1 = q.position(k + 1);
  const Nearest at = nearestOnElement(shapes_[size_t(c)], x0, x1, p.radius[uk], p.radius[uk + 1]);
  if (at.gap >= 0) return;
  // The contact point is b0 x0 + b1 x1; moving the two particles by their inverse masses and
  // their shares moves that point by exactly the correction.
  const float b0 = 1 - at.s, b1 = at.s;
  const float w0 = q.w[k], w1 = q.w[k + 1];
  const float denom = w0 * b0 * b0 + w1 * b1 * b1;
  if (denom <= 0) return;
  Vector3 fix = at.normal * -at.gap;
  if (friction > 0) {
    const Vector3 moved = (x0 + (x1 - x0) * at.s + fix) - (q.previous(k) + (q.previous(k + 1) - q.previous(k)) * at.s);
    const Vector3 slip = moved - at.normal * Vector3::dot(moved, at.normal);
    fix -= slip * clamp01(friction);
  }
  const Vector3 d0 = fix * (w0 * b0 / denom), d1 = fix * (w1 * b1 / denom);
  q.setPosition(k, x0 + d0);
  q.setPosition(k + 1, x1 + d1);
  if (proxies_[size_t(c)].receivesImpulses) {
    const Vector3 j = (d0 * p.mass[uk] + d1 * p.mass[uk + 1]) * (-1.0f / h);
    const float wgt = j.length();
    impulse_[size_t(c)] += j;
    impulsePoint_[size_t(c)] += (x0 + (x1 - x0) * at.s) * wgt;
    impulseWeight_[size_t(c)] += wgt;
  }
}

}  // namespace ra
