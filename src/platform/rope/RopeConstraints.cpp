#include "platform/rope/RopeConstraints.h"

#include <algorithm>
#include <cmath>

namespace ra {
namespace {

// Keeps the system solvable when both particles of an element are pinned and compliance is 0.
constexpr float kRegularization = 1e-9f;

float safePivot(float denom) { return std::fabs(denom) > 1e-12f ? denom : 1e-12f; }

// Builds the chain's tridiagonal system for the current positions: element directions, the
// right-hand side, the diagonal and the coupling of each element with the one before it.
void buildChain(const RopeParticles& p, float alphaTilde, ChainScratch& s, int m) {
  const Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* rest = p.rest.data();
  const float* lambda = s.lambda.data();
  Vector3* n = s.n.data();
  float* rhs = s.rhs.data();
  float* diag = s.diag.data();
  float* off = s.off.data();
  Vector3 lastN{0, 1, 0};
  for (int k = 0; k < m; ++k) {
    Vector3 d = x[k + 1] - x[k];
    float len = d.length();
    Vector3 nk = len > 1e-9f ? d * (1.0f / len) : lastN;
    lastN = nk;
    n[k] = nk;
    rhs[k] = -(len - rest[k]) - alphaTilde * lambda[k];
    diag[k] = w[k] + w[k + 1] + alphaTilde + kRegularization;
  }
  off[0] = 0;
  for (int k = 1; k < m; ++k) off[k] = -w[k] * Vector3::dot(n[k - 1], n[k]);
}

// Solves the symmetric tridiagonal system (diag, off; off[k] couples k - 1 and k) for out by a
// twisted factorisation: eliminating from both ends at once toward the middle row q halves the
// chain of dependent divisions that bounds a one-sided elimination. c holds the eliminated
// couplings (rows below q from the start's side, rows above q from the end's side).
void solveTwisted(const float* diag, const float* off, const float* rhs, float* c, float* out, int m) {
  const int q = m / 2;
  const int fwd = q, bwd = m - 1 - q;  // rows eliminated from each side (bwd == fwd or fwd - 1)
  for (int j = 0; j < fwd; ++j) {
    {
      const int k = j;
      float cPrev = k > 0 ? c[k - 1] : 0.0f, yPrev = k > 0 ? out[k - 1] : 0.0f;
      float den = safePivot(diag[k] - off[k] * cPrev);
      c[k] = off[k + 1] / den;
      out[k] = (rhs[k] - off[k] * yPrev) / den;
    }
    if (j < bwd) {
      const int k = m - 1 - j;
      float cNext = k + 1 < m ? c[k + 1] : 0.0f, zNext = k + 1 < m ? out[k + 1] : 0.0f;
      float offNext = k + 1 < m ? off[k + 1] : 0.0f;
      float den = safePivot(diag[k] - offNext * cNext);
      c[k] = off[k] / den;
      out[k] = (rhs[k] - offNext * zNext) / den;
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
  out[q] = r / safePivot(den);
  for (int j = 1; j <= fwd; ++j) {
    out[q - j] -= c[q - j] * out[q - j + 1];
    if (j <= bwd) out[q + j] -= c[q + j] * out[q + j - 1];
  }
}

// Bending constraint of interior particle i: pulls it toward the line through its neighbours.
inline void bendOne(Vector3* x, const float* w, const float* bendRest, int i, float alphaTilde) {
  Vector3 d = (x[i] * 2.0f - x[i - 1] - x[i + 1]) * (1.0f / 3.0f);
  float len = d.length();
  float cval = len - bendRest[i - 1];
  if (cval <= 0 || len < 1e-9f) return;
  float weight = (w[i - 1] + w[i + 1] + 4.0f * w[i]) * (1.0f / 9.0f);
  if (weight <= 0) return;
  // d / len is the constraint's direction; folding 1 / len into the step costs one division.
  float dl = -cval / ((weight + alphaTilde) * len);
  x[i] += d * (w[i] * (2.0f / 3.0f) * dl);
  x[i - 1] -= d * (w[i - 1] * (1.0f / 3.0f) * dl);
  x[i + 1] -= d * (w[i + 1] * (1.0f / 3.0f) * dl);
}

}  // namespace

void resetChain(const RopeParticles& p, ChainScratch& s) { s.lambda.assign(size_t(p.elementCount()), 0.0f); }

void solveChain(RopeParticles& p, float alphaTilde, ChainScratch& s) {
  const int m = p.elementCount();
  if (m <= 0) return;
  s.n.resize(size_t(m));
  s.c.resize(size_t(m));
  s.diag.resize(size_t(m));
  s.off.resize(size_t(m));
  s.rhs.resize(size_t(m));
  s.dl.resize(size_t(m));
  if (int(s.lambda.size()) != m) s.lambda.assign(size_t(m), 0.0f);
  buildChain(p, alphaTilde, s, m);
  float* dl = s.dl.data();
  solveTwisted(s.diag.data(), s.off.data(), s.rhs.data(), s.c.data(), dl, m);
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  const Vector3* n = s.n.data();
  float* lambda = s.lambda.data();
  for (int k = 0; k < m; ++k) lambda[k] += dl[k];
  x[0] -= n[0] * (w[0] * dl[0]);
  for (int k = 1; k < m; ++k) x[k] += (n[k - 1] * dl[k - 1] - n[k] * dl[k]) * w[k];
  x[m] += n[m - 1] * (w[m] * dl[m - 1]);
}

void solveBending(RopeParticles& p, float alphaTilde) {
  // Constraints three apart share no particle, so each of the three interleaved sets is projected
  // without waiting on the one before (Gauss-Seidel between the sets, independent within one).
  const int count = p.count();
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
    for (int k = m - 1; k >= 0; --k) project(k);
    if (!over) break;
  }
}

}  // namespace ra
