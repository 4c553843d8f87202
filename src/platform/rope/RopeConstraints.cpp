#include "platform/rope/RopeConstraints.h"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#elif defined(__ARM_NEON) && defined(__aarch64__)
#include <arm_neon.h>
#endif

namespace ra {
namespace {

// Keeps the system solvable when both particles of an element are pinned and compliance is 0.
constexpr float kRegularization = 1e-9f;

// Square roots of a run of floats, several at a time where the processor offers it. IEEE square
// roots are correctly rounded, so every path gives the same bits as std::sqrt.
void sqrtInPlace(float* v, int count) {
  int k = 0;
#if defined(__SSE2__)
  for (; k + 4 <= count; k += 4) _mm_storeu_ps(v + k, _mm_sqrt_ps(_mm_loadu_ps(v + k)));
#elif defined(__ARM_NEON) && defined(__aarch64__)
  for (; k + 4 <= count; k += 4) vst1q_f32(v + k, vsqrtq_f32(vld1q_f32(v + k)));
#endif
  for (; k < count; ++k) v[k] = std::sqrt(v[k]);
}

float safePivot(float denom) { return std::fabs(denom) > 1e-12f ? denom : 1e-12f; }

// Builds the chain's tridiagonal system for the current positions: element directions, the
// right-hand side, the diagonal and the coupling of each element with the one before it.
void buildChain(const RopeParticles& p, float alphaTilde, ChainScratch& s, int m) {
  const Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* rest = p.rest.data();
  const float* lambda = s.lambda.data();
  float* nx = s.nx.data();
  float* ny = s.ny.data();
  float* nz = s.nz.data();
  float* len = s.len.data();
  float* inv = s.c.data();  // free until the solve
  float* rhs = s.rhs.data();
  float* diag = s.diag.data();
  float* off = s.off.data();
  // Split into passes so the divisions and the plain arithmetic run several elements at a time.
  for (int k = 0; k < m; ++k) {
    Vector3 d = x[k + 1] - x[k];
    nx[k] = d.x;
    ny[k] = d.y;
    nz[k] = d.z;
    len[k] = d.x * d.x + d.y * d.y + d.z * d.z;
  }
  sqrtInPlace(len, m);
  int degenerate = 0;
  int k0 = 0;
#if defined(__SSE2__)
  // The compiler keeps the guarded division scalar; by hand it runs four at a time, same bits.
  {
    const __m128 tiny = _mm_set1_ps(1e-9f), one = _mm_set1_ps(1.0f), a = _mm_set1_ps(alphaTilde);
    const __m128 reg = _mm_set1_ps(kRegularization),
                 sign = _mm_set1_ps(-0.0f);  // negation flips the sign bit
    for (; k0 + 4 <= m; k0 += 4) {
      const __m128 l = _mm_loadu_ps(len + k0);
      const __m128 ok = _mm_cmpgt_ps(l, tiny);
      const __m128 safe = _mm_or_ps(_mm_and_ps(ok, l), _mm_andnot_ps(ok, one));
      _mm_storeu_ps(inv + k0, _mm_div_ps(one, safe));
      const __m128 r = _mm_sub_ps(_mm_xor_ps(sign, _mm_sub_ps(l, _mm_loadu_ps(rest + k0))),
                                  _mm_mul_ps(a, _mm_loadu_ps(lambda + k0)));
      _mm_storeu_ps(rhs + k0, r);
      const __m128 wsum = _mm_add_ps(_mm_loadu_ps(w + k0), _mm_loadu_ps(w + k0 + 1));
      _mm_storeu_ps(diag + k0, _mm_add_ps(_mm_add_ps(wsum, a), reg));
      degenerate |= _mm_movemask_ps(ok) ^ 0xF;
    }
  }
#endif
  for (int k = k0; k < m; ++k) {
    inv[k] = 1.0f / (len[k] > 1e-9f ? len[k] : 1.0f);
    rhs[k] = -(len[k] - rest[k]) - alphaTilde * lambda[k];
    diag[k] = w[k] + w[k + 1] + alphaTilde + kRegularization;
    degenerate |= int(!(len[k] > 1e-9f));
  }
  if (!degenerate) {
    for (int k = 0; k < m; ++k) {
      nx[k] = nx[k] * inv[k];
      ny[k] = ny[k] * inv[k];
      nz[k] = nz[k] * inv[k];
    }
  } else {
    // A collapsed element borrows the direction of the one before it.
    float lx = 0, ly = 1, lz = 0;
    for (int k = 0; k < m; ++k) {
      if (len[k] > 1e-9f) {
        nx[k] = nx[k] * inv[k];
        ny[k] = ny[k] * inv[k];
        nz[k] = nz[k] * inv[k];
      } else {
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
  off[0] = 0.0f;
  for (int k = 1; k < m; ++k) off[k] = -w[k] * (nx[k - 1] * nx[k] + ny[k - 1] * ny[k] + nz[k - 1] * nz[k]);
}

// Solves the symmetric tridiagonal system (diag, off; off[k] couples k - 1 and k) for out by a
// twisted factorisation: eliminating from both ends at once toward the middle row q halves the
// chain of dependent divisions that bounds a one-sided elimination. c holds the eliminated
// couplings (rows below q from the start's side, rows above q from the end's side).
void solveTwisted(const float* diag, const float* off, const float* rhs, float* c, float* out, int m) {
  const int q = m / 2;
  const int fwd = q, bwd = m - 1 - q;  // rows eliminated from each side (bwd == fwd or fwd - 1)
  // The recurrences run in locals: through memory each row would also wait on a store.
  float cF = 0, yF = 0, cB = 0, zB = 0, offB = 0;
  for (int j = 0; j < fwd; ++j) {
    const int k = j;
    float den = safePivot(diag[k] - off[k] * cF);
    yF = (rhs[k] - off[k] * yF) / den;
    cF = off[k + 1] / den;
    c[k] = cF;
    out[k] = yF;
    if (j < bwd) {
      const int b = m - 1 - j;
      float denB = safePivot(diag[b] - offB * cB);
      zB = (rhs[b] - offB * zB) / denB;
      cB = off[b] / denB;
      offB = off[b];
      c[b] = cB;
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
inline void bendOne(Vector3* x, const float* w, const float* bendRest, int i, float alphaTilde) {
  Vector3 d = (x[i] * 2.0f - x[i - 1] - x[i + 1]) * (1.0f / 3.0f);
  float len2 = d.sqrLength();
  if (len2 < 1e-18f) return;
  float weight = (w[i - 1] + w[i + 1] + 4.0f * w[i]) * (1.0f / 9.0f);
  if (weight <= 0) return;
  // The step along d / len is -(len - rest) / (weight + alpha); with no rest bend (the usual
  // case) the length cancels and the projection needs no square root.
  float rest = bendRest[i - 1];
  float dl;
  if (rest == 0) {
    dl = -1.0f / (weight + alphaTilde);
  } else {
    float len = std::sqrt(len2);
    if (len <= rest) return;
    dl = -(len - rest) / ((weight + alphaTilde) * len);
  }
  x[i] += d * (w[i] * (2.0f / 3.0f) * dl);
  x[i - 1] -= d * (w[i - 1] * (1.0f / 3.0f) * dl);
  x[i + 1] -= d * (w[i + 1] * (1.0f / 3.0f) * dl);
}

}  // namespace

void resetChain(const RopeParticles& p, ChainScratch& s) { s.lambda.assign(size_t(p.elementCount()), 0.0f); }

void solveChain(RopeParticles& p, float alphaTilde, ChainScratch& s) {
  const int m = p.elementCount();
  if (m <= 0) return;
  s.nx.resize(size_t(m));
  s.ny.resize(size_t(m));
  s.nz.resize(size_t(m));
  s.c.resize(size_t(m));
  s.diag.resize(size_t(m));
  s.off.resize(size_t(m));
  s.rhs.resize(size_t(m));
  s.dl.resize(size_t(m));
  s.len.resize(size_t(m));
  if (int(s.lambda.size()) != m) s.lambda.assign(size_t(m), 0.0f);
  buildChain(p, alphaTilde, s, m);
  float* dl = s.dl.data();
  solveTwisted(s.diag.data(), s.off.data(), s.rhs.data(), s.c.data(), dl, m);
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* nx = s.nx.data();
  const float* ny = s.ny.data();
  const float* nz = s.nz.data();
  float* lambda = s.lambda.data();
  for (int k = 0; k < m; ++k) lambda[k] += dl[k];
  // Each particle moves by its two elements' corrections (one at the ends).
  x[0] -= Vector3{nx[0], ny[0], nz[0]} * (w[0] * dl[0]);
  for (int k = 1; k < m; ++k) {
    Vector3 a{nx[k - 1], ny[k - 1], nz[k - 1]}, b{nx[k], ny[k], nz[k]};
    x[k] += (a * dl[k - 1] - b * dl[k]) * w[k];
  }
  x[m] += Vector3{nx[m - 1], ny[m - 1], nz[m - 1]} * (w[m] * dl[m - 1]);
}

bool prepareBending(const RopeParticles& p, float alphaTilde, BendScratch& s) {
  // Projected together, the three constraints on a particle add up; for the zig-zag mode (the
  // worst) the sum stays below twice the violation, so cannot overshoot, while alphaTilde
  // exceeds 2 / 9 of the inverse masses. Four times the largest one leaves a wide margin.
  float wMax = 0;
  for (float wi : p.w) wMax = std::max(wMax, wi);
  for (float r : p.bendRest)
    if (r != 0) return false;
  if (!(alphaTilde >= 4.0f * wMax)) return false;
  // Each constraint's step per unit of offset, a third folded in; fixed while the masses are.
  const int count = p.count();
  const float* w = p.w.data();
  s.k.assign(size_t(count), 0.0f);
  for (int i = 1; i + 1 < count; ++i) {
    float weight = (w[i - 1] + w[i + 1] + 4.0f * w[i]) * (1.0f / 9.0f);
    s.k[size_t(i)] = weight > 0 ? (-1.0f / (weight + alphaTilde)) * (1.0f / 3.0f) : 0.0f;
  }
  return true;
}

namespace {

void solveBendingAtOnce(RopeParticles& p, BendScratch& s) {
  // With no rest bend each projection is linear in the particle's offset from its neighbours'
  // line, so all are taken from the same positions and applied together: no square roots and
  // no particle waits on its neighbour's update.
  const int count = p.count();
  s.ex.resize(size_t(count));
  s.ey.resize(size_t(count));
  s.ez.resize(size_t(count));
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* k = s.k.data();
  float* ex = s.ex.data();
  float* ey = s.ey.data();
  float* ez = s.ez.data();
  ex[0] = ey[0] = ez[0] = 0.0f;
  ex[count - 1] = ey[count - 1] = ez[count - 1] = 0.0f;
  for (int i = 1; i + 1 < count; ++i) {
    ex[i] = (x[i].x * 2.0f - x[i - 1].x - x[i + 1].x) * k[i];
    ey[i] = (x[i].y * 2.0f - x[i - 1].y - x[i + 1].y) * k[i];
    ez[i] = (x[i].z * 2.0f - x[i - 1].z - x[i + 1].z) * k[i];
  }
  x[0] -= Vector3{ex[1], ey[1], ez[1]} * (w[0] * (1.0f / 3.0f));
  for (int i = 1; i + 1 < count; ++i) {
    const float f = w[i] * (1.0f / 3.0f);
    x[i].x += (ex[i] * 2.0f - ex[i - 1] - ex[i + 1]) * f;
    x[i].y += (ey[i] * 2.0f - ey[i - 1] - ey[i + 1]) * f;
    x[i].z += (ez[i] * 2.0f - ez[i - 1] - ez[i + 1]) * f;
  }
  x[count - 1] -= Vector3{ex[count - 2], ey[count - 2], ez[count - 2]} * (w[count - 1] * (1.0f / 3.0f));
}

}  // namespace

void solveBending(RopeParticles& p, float alphaTilde, bool soft, BendScratch& s) {
  const int count = p.count();
  if (count < 3) return;
  if (soft && int(s.k.size()) == count) {
    solveBendingAtOnce(p, s);
    return;
  }
  // Stiff bending: constraints three apart share no particle, so each of the three interleaved
  // sets is projected without waiting on the one before (Gauss-Seidel between the sets).
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* bendRest = p.bendRest.data();
  for (int first = 1; first <= 3; ++first)
    for (int i = first; i + 1 < count; i += 3) bendOne(x, w, bendRest, i, alphaTilde);
}

void limitStretch(RopeParticles& p, float maxStretch) {
  // Forward then backward so a pull from either end spreads along the whole rope; a few rounds,
  // as a yank between two held ends needs the whole rope to give.
  const int m = p.elementCount();
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* rest = p.rest.data();
  const float scale = 1 + maxStretch;
  // Usually nothing is over the limit: one branch-free look (square lengths only) settles that.
  int anyOver = 0;
  for (int k = 0; k < m; ++k) {
    Vector3 d = x[k + 1] - x[k];
    float limit = rest[k] * scale;
    anyOver |= int(d.sqrLength() > limit * limit);
  }
  if (!anyOver) return;
  bool over = false;
  auto project = [&](int k) {
    Vector3 d = x[k + 1] - x[k];
    float limit = rest[k] * scale;
    float len2 = d.sqrLength();
    if (len2 <= limit * limit) return;  // the common case needs no square root
    float len = std::sqrt(len2);
    float wsum = w[k] + w[k + 1];
    if (len <= limit || wsum <= 0) return;
    over = true;
    Vector3 corr = d * ((len - limit) / (len * wsum));
    x[k] += corr * w[k];
    x[k + 1] -= corr * w[k + 1];
  };
  for (int round = 0; round < 8; ++round) {
    over = false;
    for (int k = 0; k < m; ++k) project(k);
    // A forward sweep that moved nothing leaves nothing for the backward one either.
    if (!over) break;
    for (int k = m - 1; k >= 0; --k) project(k);
  }
}

}  // namespace ra
