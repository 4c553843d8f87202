#include "platform/rope/RopeConstraints.h"

#include <algorithm>
#include <cmath>

namespace ra {
namespace {

// Keeps the system solvable when both particles of an element are pinned and compliance is 0.
constexpr float kRegularization = 1e-9f;

}  // namespace

void resetChain(const RopeParticles& p, ChainScratch& s) { s.lambda.assign(size_t(p.elementCount()), 0.0f); }

float solveChain(RopeParticles& p, float alphaTilde, ChainScratch& s) {
  const int m = p.elementCount();
  if (m <= 0) return 0;
  s.n.resize(size_t(m));
  s.c.resize(size_t(m));
  s.diag.resize(size_t(m));
  s.off.resize(size_t(m));
  s.rhs.resize(size_t(m));
  if (int(s.lambda.size()) != m) s.lambda.assign(size_t(m), 0.0f);
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  const float* rest = p.rest.data();
  float worst = 0;
  Vector3 lastN{0, 1, 0};
  for (int k = 0; k < m; ++k) {
    Vector3 d = x[k + 1] - x[k];
    float len = d.length();
    Vector3 nk = len > 1e-9f ? d / len : lastN;
    lastN = nk;
    s.n[size_t(k)] = nk;
    float r = rest[k];
    s.rhs[size_t(k)] = -(len - r) - alphaTilde * s.lambda[size_t(k)];
    s.diag[size_t(k)] = w[k] + w[k + 1] + alphaTilde + kRegularization;
    // Coupling of element k with k - 1 through their shared particle k.
    s.off[size_t(k)] = k > 0 ? -w[k] * Vector3::dot(s.n[size_t(k) - 1], nk) : 0.0f;
    if (r > 1e-9f) worst = std::max(worst, len / r);
  }
  // Thomas algorithm on the symmetric tridiagonal system; c holds the modified super-diagonal.
  float* c = s.c.data();
  float* rhs = s.rhs.data();
  const float* off = s.off.data();
  const float* diag = s.diag.data();
  c[0] = m > 1 ? off[1] / diag[0] : 0.0f;
  rhs[0] /= diag[0];
  for (int k = 1; k < m; ++k) {
    float denom = diag[k] - off[k] * c[k - 1];
    float inv = 1.0f / (std::fabs(denom) > 1e-12f ? denom : 1e-12f);
    c[k] = k + 1 < m ? off[k + 1] * inv : 0.0f;
    rhs[k] = (rhs[k] - off[k] * rhs[k - 1]) * inv;
  }
  for (int k = m - 2; k >= 0; --k) rhs[k] -= c[k] * rhs[k + 1];
  // rhs now holds the lambda changes.
  const Vector3* n = s.n.data();
  float* lambda = s.lambda.data();
  for (int k = 0; k < m; ++k) lambda[k] += rhs[k];
  x[0] -= n[0] * (w[0] * rhs[0]);
  for (int k = 1; k < m; ++k) x[k] += (n[k - 1] * rhs[k - 1] - n[k] * rhs[k]) * w[k];
  x[m] += n[m - 1] * (w[m] * rhs[m - 1]);
  return worst;
}

void solveBending(RopeParticles& p, float alphaTilde) {
  const int count = p.count();
  Vector3* x = p.x.data();
  const float* w = p.w.data();
  for (int i = 1; i + 1 < count; ++i) {
    Vector3 d = (x[i] * 2.0f - x[i - 1] - x[i + 1]) * (1.0f / 3.0f);
    float len = d.length();
    float cval = len - p.bendRest[size_t(i) - 1];
    if (cval <= 0 || len < 1e-9f) continue;
    float weight = (w[i - 1] + w[i + 1] + 4.0f * w[i]) * (1.0f / 9.0f);
    if (weight <= 0) continue;
    Vector3 n = d / len;
    float dl = -cval / (weight + alphaTilde);
    x[i] += n * (w[i] * (2.0f / 3.0f) * dl);
    x[i - 1] -= n * (w[i - 1] * (1.0f / 3.0f) * dl);
    x[i + 1] -= n * (w[i + 1] * (1.0f / 3.0f) * dl);
  }
}

void limitStretch(RopeParticles& p, float maxStretch) {
  // Forward then backward so a pull from either end spreads along the whole rope; a few rounds,
  // as a yank between two held ends needs the whole rope to give.
  const int m = p.elementCount();
  bool over = false;
  auto project = [&](int k) {
    Vector3 d = p.x[size_t(k) + 1] - p.x[size_t(k)];
    float len = d.length();
    float limit = p.rest[size_t(k)] * (1 + maxStretch);
    float wsum = p.w[size_t(k)] + p.w[size_t(k) + 1];
    if (len <= limit || wsum <= 0) return;
    over = true;
    Vector3 corr = d * ((len - limit) / (len * wsum));
    p.x[size_t(k)] += corr * p.w[size_t(k)];
    p.x[size_t(k) + 1] -= corr * p.w[size_t(k) + 1];
  };
  for (int round = 0; round < 8; ++round) {
    over = false;
    for (int k = 0; k < m; ++k) project(k);
    for (int k = m - 1; k >= 0; --k) project(k);
    if (!over) break;
  }
}

}  // namespace ra
