#include "platform/ropesim/RopeConstraints.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Float4.h"

namespace ra {
namespace {

// Keeps the system solvable when both particles of an element are pinned and compliance is 0.
constexpr float kRegularization = 1e-9f;
// Below this an element has no direction of its own.
constexpr float kTinyLength = 1e-9f;

// The system is positive definite, so every pivot is positive; only rounding could bring one
// down to nothing.
float safePivot(float denom) { return std::max(denom, 1e-12f); }

// Builds the chain's tridiagonal system for the current positions: element directions, the
// right-hand side, the diagonal and the coupling of each element with the one before it.
void buildChain(const RopeWork& p, float alphaTilde, ChainScratch& s, int m) {
  const float* x = p.x.data();
  const float* y = p.y.data();
  const float* z = p.z.data();
  const float* w = p.w;
  const float* rest = p.rest;
  const float* lambda = s.lambda.data();
  float* nx = s.nx.data();
  float* ny = s.ny.data();
  float* nz = s.nz.data();
  float* len = s.len.data();
  float* rhs = s.rhs.data();
  float* diag = s.diag.data();
  float* off = s.off.data();
  float* offSq = s.offSq.data();
  bool degenerate = false;
  forLanes(0, m, [&](int k, auto lane) {
    using F = decltype(lane);
    const F dx = F::load(x + k + 1) - F::load(x + k), dy = F::load(y + k + 1) - F::load(y + k),
            dz = F::load(z + k + 1) - F::load(z + k);
    const F l = sqrt(dx * dx + dy * dy + dz * dz);
    l.store(len + k);
    const auto ok = l > F::splat(kTinyLength);  // false for NaN too
    degenerate |= !F::all(ok);
    const F inv = F::splat(1.0f) / select(ok, l, F::splat(1.0f));
    (dx * inv).store(nx + k);
    (dy * inv).store(ny + k);
    (dz * inv).store(nz + k);
    const F a = F::splat(alphaTilde);
    (-(l - F::load(rest + k)) - a * F::load(lambda + k)).store(rhs + k);
    (F::load(w + k) + F::load(w + k + 1) + a + F::splat(kRegularization)).store(diag + k);
  });
  if (degenerate) {
    // A collapsed element borrows the direction of the one before it.
    float lx = 0, ly = 1, lz = 0;
    for (int k = 0; k < m; ++k) {
      if (!(len[k] > kTinyLength)) {
        nx[k] = lx;
        ny[k] = ly;
        nz[k] = lz;
      }
      lx = nx[k];
      ly = ny[k];
      lz = nz[k];
    }
  }
  // Coupling of element k with k - 1 through their shared particle k (none for the first).
  off[0] = offSq[0] = 0.0f;
  forLanes(1, m, [&](int k, auto lane) {
    using F = decltype(lane);
    const F dot = F::load(nx + k - 1) * F::load(nx + k) + F::load(ny + k - 1) * F::load(ny + k) +
                  F::load(nz + k - 1) * F::load(nz + k);
    const F o = -F::load(w + k) * dot;
    o.store(off + k);
    (o * o).store(offSq + k);
  });
}

// Solves the symmetric tridiagonal system (diag, off; off[k] couples k - 1 and k; offSq holds
// their squares) for out by a twisted factorisation: eliminating from both ends at once toward the
// middle row q halves the chain of dependent divisions that bounds a one-sided elimination. Each
// row's pivot follows from the last by one division (den = diag - off² / den), the row's other
// terms multiply by the pivot's reciprocal off that chain. c holds the eliminated couplings (rows
// below q from the start's side, rows above q from the end's side).
void solveTwisted(const float* diag, const float* off, const float* offSq, const float* rhs, float* c,
                  float* out, int m) {
  const int q = m / 2;
  const int fwd = q, bwd = m - 1 - q;  // rows eliminated from each side (bwd == fwd or fwd - 1)
  // The recurrences run in locals: through memory each row would also wait on a store. The first
  // row of each side has no coupling before it (off[0] is 0 and the end's is taken as 0).
  float denF = 1, yF = 0, denB = 1, zB = 0, offB = 0, offSqB = 0;
  for (int j = 0; j < fwd; ++j) {
    const int k = j;
    denF = safePivot(diag[k] - offSq[k] / denF);
    const float g = 1.0f / denF;
    yF = (rhs[k] - off[k] * yF) * g;
    c[k] = off[k + 1] * g;
    out[k] = yF;
    if (j < bwd) {
      const int b = m - 1 - j;
      denB = safePivot(diag[b] - offSqB / denB);
      const float gB = 1.0f / denB;
      zB = (rhs[b] - offB * zB) * gB;
      c[b] = off[b] * gB;
      offB = off[b];
      offSqB = offSq[b];
      out[b] = zB;
    }
  }
  float den = diag[q], r = rhs[q];
  if (q > 0) {
    den -= off[q] * c[q - 1];
    r -= off[q] * out[q - 1];
  }
  if (q + 1 < m) {
    den -= off[q + 1] * c[q + 1];
    r -= off[q + 1] * out[q + 1];
  }
  const float mid = r / safePivot(den);
  out[q] = mid;
  float lo = mid, hi = mid;
  for (int j = 1; j <= fwd; ++j) {
    lo = out[q - j] - c[q - j] * lo;
    out[q - j] = lo;
    if (j <= bwd) {
      hi = out[q + j] - c[q + j] * hi;
      out[q + j] = hi;
    }
  }
}

// Bending constraint of interior particle i: pulls it toward the line through its neighbours.
inline void bendOne(RopeWork& p, int i, float alphaTilde) {
  const float* w = p.w;
  const Vector3 a = p.position(i - 1), b = p.position(i), c = p.position(i + 1);
  Vector3 d = (b * 2.0f - a - c) * (1.0f / 3.0f);
  float len2 = d.sqrLength();
  if (len2 < 1e-18f) return;
  float weight = (w[i - 1] + w[i + 1] + 4.0f * w[i]) * (1.0f / 9.0f);
  if (weight <= 0) return;
  // The step along d / len is -(len - rest) / (weight + alpha); with no rest bend (the usual
  // case) the length cancels and the projection needs no square root.
  float rest = p.bendRest[i - 1];
  float dl;
  if (rest == 0) {
    dl = -1.0f / (weight + alphaTilde);
  } else {
    float len = std::sqrt(len2);
    if (len <= rest) return;
    dl = -(len - rest) / ((weight + alphaTilde) * len);
  }
  p.setPosition(i, b + d * (w[i] * (2.0f / 3.0f) * dl));
  p.setPosition(i - 1, a - d * (w[i - 1] * (1.0f / 3.0f) * dl));
  p.setPosition(i + 1, c - d * (w[i + 1] * (1.0f / 3.0f) * dl));
}

}  // namespace

void resetChain(const RopeWork& p, ChainScratch& s) { s.lambda.assign(size_t(p.elementCount()), 0.0f); }

void solveChain(RopeWork& p, float alphaTilde, ChainScratch& s) {
  const int m = p.elementCount();
  if (m <= 0) return;
  s.nx.resize(size_t(m));
  s.ny.resize(size_t(m));
  s.nz.resize(size_t(m));
  s.c.resize(size_t(m));
  s.diag.resize(size_t(m));
  s.off.resize(size_t(m));
  s.offSq.resize(size_t(m));
  s.rhs.resize(size_t(m));
  s.dl.resize(size_t(m));
  s.len.resize(size_t(m));
  if (int(s.lambda.size()) != m) s.lambda.assign(size_t(m), 0.0f);
  buildChain(p, alphaTilde, s, m);
  float* dl = s.dl.data();
  solveTwisted(s.diag.data(), s.off.data(), s.offSq.data(), s.rhs.data(), s.c.data(), dl, m);
  const float* w = p.w;
  const float* nx = s.nx.data();
  const float* ny = s.ny.data();
  const float* nz = s.nz.data();
  float* lambda = s.lambda.data();
  float* x = p.x.data();
  float* y = p.y.data();
  float* z = p.z.data();
  // Each particle moves by its two elements' corrections (one at the ends).
  lambda[0] += dl[0];
  x[0] -= nx[0] * (w[0] * dl[0]);
  y[0] -= ny[0] * (w[0] * dl[0]);
  z[0] -= nz[0] * (w[0] * dl[0]);
  forLanes(1, m, [&](int k, auto lane) {
    using F = decltype(lane);
    const F before = F::load(dl + k - 1), here = F::load(dl + k), wk = F::load(w + k);
    (F::load(lambda + k) + here).store(lambda + k);
    auto move = [&](float* c, const float* n) {
      (F::load(c + k) + (F::load(n + k - 1) * before - F::load(n + k) * here) * wk).store(c + k);
    };
    move(x, nx);
    move(y, ny);
    move(z, nz);
  });
  x[m] += nx[m - 1] * (w[m] * dl[m - 1]);
  y[m] += ny[m - 1] * (w[m] * dl[m - 1]);
  z[m] += nz[m - 1] * (w[m] * dl[m - 1]);
}

bool prepareBending(const RopeWork& p, float alphaTilde, BendScratch& s) {
  // Projected together, the three constraints on a particle add up; for the zig-zag mode (the
  // worst) the sum stays below twice the violation, so cannot overshoot, while alphaTilde
  // exceeds 2 / 9 of the inverse masses. Four times the largest one leaves a wide margin.
  const int count = p.n;
  const float* w = p.w;
  float wMax = 0;
  for (int i = 0; i < count; ++i) wMax = std::max(wMax, w[i]);
  for (int i = 0; i + 2 < count; ++i)
    if (p.bendRest[i] != 0) return false;
  if (!(alphaTilde >= 4.0f * wMax)) return false;
  // Each constraint's step per unit of offset, a third folded in; fixed while the masses are.
  s.k.assign(size_t(count), 0.0f);
  for (int i = 1; i + 1 < count; ++i) {
    float weight = (w[i - 1] + w[i + 1] + 4.0f * w[i]) * (1.0f / 9.0f);
    s.k[size_t(i)] = weight > 0 ? (-1.0f / (weight + alphaTilde)) * (1.0f / 3.0f) : 0.0f;
  }
  return true;
}

namespace {

void solveBendingAtOnce(RopeWork& p, BendScratch& s) {
  // With no rest bend each projection is linear in the particle's offset from its neighbours'
  // line, so all are taken from the same positions and applied together: no square roots and
  // no particle waits on its neighbour's update.
  const int count = p.n;
  s.ex.resize(size_t(count));
  s.ey.resize(size_t(count));
  s.ez.resize(size_t(count));
  const float* w = p.w;
  const float* k = s.k.data();
  float* x = p.x.data();
  float* y = p.y.data();
  float* z = p.z.data();
  float* ex = s.ex.data();
  float* ey = s.ey.data();
  float* ez = s.ez.data();
  constexpr float kThird = 1.0f / 3.0f;
  ex[0] = ey[0] = ez[0] = 0.0f;
  ex[count - 1] = ey[count - 1] = ez[count - 1] = 0.0f;
  forLanes(1, count - 1, [&](int i, auto lane) {
    using F = decltype(lane);
    const F two = F::splat(2.0f), ki = F::load(k + i);
    auto offset = [&](const float* c) {
      return (F::load(c + i) * two - F::load(c + i - 1) - F::load(c + i + 1)) * ki;
    };
    offset(x).store(ex + i);
    offset(y).store(ey + i);
    offset(z).store(ez + i);
  });
  x[0] -= ex[1] * (w[0] * kThird);
  y[0] -= ey[1] * (w[0] * kThird);
  z[0] -= ez[1] * (w[0] * kThird);
  forLanes(1, count - 1, [&](int i, auto lane) {
    using F = decltype(lane);
    const F two = F::splat(2.0f), f = F::load(w + i) * F::splat(kThird);
    auto move = [&](float* c, const float* e) {
      (F::load(c + i) + (F::load(e + i) * two - F::load(e + i - 1) - F::load(e + i + 1)) * f).store(c + i);
    };
    move(x, ex);
    move(y, ey);
    move(z, ez);
  });
  const int last = count - 1;
  x[last] -= ex[last - 1] * (w[last] * kThird);
  y[last] -= ey[last - 1] * (w[last] * kThird);
  z[last] -= ez[last - 1] * (w[last] * kThird);
}

}  // namespace

void solveBending(RopeWork& p, float alphaTilde, bool soft, BendScratch& s) {
  const int count = p.n;
  if (count < 3) return;
  if (soft && int(s.k.size()) == count) {
    solveBendingAtOnce(p, s);
    return;
  }
  // Stiff bending: constraints three apart share no particle, so each of the three interleaved
  // sets is projected without waiting on the one before (Gauss-Seidel between the sets).
  for (int first = 1; first <= 3; ++first)
    for (int i = first; i + 1 < count; i += 3) bendOne(p, i, alphaTilde);
}

void limitStretch(RopeWork& p, float maxStretch) {
  // Forward then backward so a pull from either end spreads along the whole rope; a few rounds,
  // as a yank between two held ends needs the whole rope to give.
  const int m = p.elementCount();
  const float* w = p.w;
  const float* rest = p.rest;
  const float scale = 1 + maxStretch;
  // Usually nothing is over the limit: one branch-free look (square lengths only) settles that.
  const float* x = p.x.data();
  const float* y = p.y.data();
  const float* z = p.z.data();
  bool anyOver = false;
  forLanes(0, m, [&](int k, auto lane) {
    using F = decltype(lane);
    const F dx = F::load(x + k + 1) - F::load(x + k), dy = F::load(y + k + 1) - F::load(y + k),
            dz = F::load(z + k + 1) - F::load(z + k);
    const F limit = F::load(rest + k) * F::splat(scale);
    anyOver |= F::any(dx * dx + dy * dy + dz * dz > limit * limit);
  });
  if (!anyOver) return;
  // Overshoot summed over the elements a sweep found too long. A round that takes off less than a
  // quarter of it is the last: the rounds after it would gain less still, and a rope held at both
  // ends beyond its reach gains nothing at all (the next sub-step's limit carries on from here).
  float overshoot = 0;
  auto project = [&](int k) {
    const Vector3 a = p.position(k), b = p.position(k + 1);
    Vector3 d = b - a;
    float limit = rest[k] * scale;
    float len2 = d.sqrLength();
    if (len2 <= limit * limit) return;  // the common case needs no square root
    float len = std::sqrt(len2);
    float wsum = w[k] + w[k + 1];
    if (len <= limit || wsum <= 0) return;
    overshoot += len - limit;
    Vector3 corr = d * ((len - limit) / (len * wsum));
    p.setPosition(k, a + corr * w[k]);
    p.setPosition(k + 1, b - corr * w[k + 1]);
  };
  float lastOvershoot = std::numeric_limits<float>::infinity();
  for (int round = 0; round < 8; ++round) {
    overshoot = 0;
    for (int k = 0; k < m; ++k) project(k);
    // A forward sweep that moved nothing leaves nothing for the backward one either.
    if (overshoot <= 0) break;
    for (int k = m - 1; k >= 0; --k) project(k);
    if (overshoot > lastOvershoot * 0.75f) break;
    lastOvershoot = overshoot;
  }
}

}  // namespace ra
