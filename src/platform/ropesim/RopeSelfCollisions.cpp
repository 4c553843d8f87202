#include "platform/ropesim/RopeSelfCollisions.h"

#include <cmath>

namespace ra {

void RopeSelfCollisions::begin(const RopeParticles& p, float dt, float margin) {
  pairs_.clear();
  const int n = p.count();
  if (n < 3) return;
  const size_t un = size_t(n);
  along_.resize(un);
  reach_.resize(un);
  along_[0] = 0;
  for (size_t k = 1; k < un; ++k) along_[k] = along_[k - 1] + p.rest[k - 1];
  Vector3 lo = p.x[0], hi = p.x[0];
  for (size_t i = 0; i < un; ++i) {
    reach_[i] = p.radius[i] + p.v[i].length() * dt + margin * 0.5f;
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::fmin(lo[a], p.x[i][a]);
      hi[a] = std::fmax(hi[a], p.x[i][a]);
    }
  }
  // Sweep along the axis the rope spans most, where the fewest intervals overlap.
  const Vector3 extent = hi - lo;
  const int axis = extent.x >= extent.y && extent.x >= extent.z ? 0 : (extent.y >= extent.z ? 1 : 2);
  lo_.resize(un);
  hi_.resize(un);
  for (size_t i = 0; i < un; ++i) {
    lo_[i] = p.x[i][axis] - reach_[i];
    hi_[i] = p.x[i][axis] + reach_[i];
  }
  if (order_.size() != un) {
    order_.resize(un);
    for (size_t i = 0; i < un; ++i) order_[i] = int(i);
  }
  // Insertion sort: the particles barely move between steps, so the order is nearly right.
  for (size_t a = 1; a < un; ++a) {
    const int key = order_[a];
    size_t b = a;
    while (b > 0 && lo_[size_t(order_[b - 1])] > lo_[size_t(key)]) {
      order_[b] = order_[b - 1];
      --b;
    }
    order_[b] = key;
  }
  for (size_t a = 0; a < un; ++a) {
    const size_t i = size_t(order_[a]);
    for (size_t b = a + 1; b < un; ++b) {
      const size_t j = size_t(order_[b]);
      if (lo_[j] > hi_[i]) break;
      const float contact = p.radius[i] + p.radius[j];
      const size_t gap = i > j ? i - j : j - i;
      if (gap < 2 || std::fabs(along_[i] - along_[j]) < 2 * contact) continue;
      const float reach = reach_[i] + reach_[j];
      if ((p.x[i] - p.x[j]).sqrLength() > reach * reach) continue;
      pairs_.push_back({int(i < j ? i : j), int(i < j ? j : i), contact});
    }
  }
}

namespace {
/// Direction of the rope at particle i (from its neighbours), not normalised.
Vector3 tangent(const RopeWork& q, int i) {
  const int lo = i > 0 ? i - 1 : i, hi = i + 1 < q.n ? i + 1 : i;
  return q.position(hi) - q.position(lo);
}

/// True when the direction n runs along the rope at both particles: parts of one straight run
/// pressed together end to end, which only the chain can sort out (pushing them apart along the
/// line fights its solve every sub-step and boils the rope).
bool alongTheRope(const RopeWork& q, int i, int j, Vector3 n) {
  constexpr float kCos = 0.95f;
  const Vector3 ti = tangent(q, i), tj = tangent(q, j);
  const float di = Vector3::dot(ti, n), dj = Vector3::dot(tj, n);
  return di * di > kCos * kCos * ti.sqrLength() && dj * dj > kCos * kCos * tj.sqrLength();
}
}  // namespace

void RopeSelfCollisions::collide(RopeWork& q, const RopeParticles&) const {
  for (const Pair& c : pairs_) {
    const Vector3 a = q.position(c.i), b = q.position(c.j);
    const Vector3 d = b - a;
    const float len2 = d.sqrLength();
    if (len2 >= c.contact * c.contact) continue;
    const float wa = q.w[c.i], wb = q.w[c.j];
    if (wa + wb <= 0) continue;
    const float len = std::sqrt(len2);
    // Coincident particles part along the line their sub-step moves came from, else upward.
    Vector3 n;
    if (len > 1e-7f) {
      n = d / len;
    } else {
      Vector3 rel = (b - q.previous(c.j)) - (a - q.previous(c.i));
      n = rel.sqrLength() > 1e-14f ? rel.normalized() * -1.0f : Vector3::up();
    }
    if (alongTheRope(q, c.i, c.j, n)) continue;
    const float push = (c.contact - len) / (wa + wb);
    q.setPosition(c.i, a - n * (push * wa));
    q.setPosition(c.j, b + n * (push * wb));
  }
}

}  // namespace ra
