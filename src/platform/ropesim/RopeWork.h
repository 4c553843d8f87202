// A rope's moving state laid out one array per axis for the length of a solver step. Every pass
// of a sub-step then reads and writes runs of one coordinate, which the compiler turns into
// four-wide arithmetic; RopeParticles keeps the interleaved layout the rest of the game reads, and
// is copied in once and out once per step.
// Private to platform/ropesim.
#pragma once
#include <vector>

#include "platform/ropesim/RopeParticles.h"

namespace ra {

struct RopeWork {
  std::vector<float> x, y, z;     ///< positions, solver space
  std::vector<float> px, py, pz;  ///< positions at the start of the sub-step
  std::vector<float> vx, vy, vz;  ///< velocities
  // Read from the particles loaded; they must keep their size until store.
  const float* w = nullptr;         ///< inverse masses
  const float* rest = nullptr;      ///< element rest lengths
  const float* bendRest = nullptr;  ///< rest bends of the interior particles
  int n = 0;
  std::vector<float> easedRest;  ///< rest lengths of the sub-step while they are being eased
  bool easing = false;           ///< some element's rest length changed since the last step

  /// Copies positions, previous positions and velocities in and points at the particles' masses
  /// and rest lengths.
  void load(const RopeParticles& p) {
    n = p.count();
    auto split = [this](const std::vector<Vector3>& from, std::vector<float>& a, std::vector<float>& b,
                        std::vector<float>& c) {
      a.resize(size_t(n));
      b.resize(size_t(n));
      c.resize(size_t(n));
      for (size_t i = 0; i < size_t(n); ++i) {
        a[i] = from[i].x;
        b[i] = from[i].y;
        c[i] = from[i].z;
      }
    };
    split(p.x, x, y, z);
    split(p.prev, px, py, pz);
    split(p.v, vx, vy, vz);
    w = p.w.data();
    rest = p.rest.data();
    bendRest = p.bendRest.data();
    easing = p.restFrom.size() == p.rest.size() && p.restFrom != p.rest;
  }
  /// Points rest at the rest lengths a fraction t (0..1) of the way through the step.
  void easeRest(const RopeParticles& p, float t) {
    if (!easing) return;
    easedRest.resize(p.rest.size());
    for (size_t k = 0; k < p.rest.size(); ++k) easedRest[k] = p.restFrom[k] + (p.rest[k] - p.restFrom[k]) * t;
    rest = easedRest.data();
  }
  /// Writes positions, previous positions and velocities back into the particles loaded.
  void store(RopeParticles& p) const {
    for (size_t i = 0; i < size_t(n); ++i) {
      p.x[i] = {x[i], y[i], z[i]};
      p.prev[i] = {px[i], py[i], pz[i]};
      p.v[i] = {vx[i], vy[i], vz[i]};
    }
  }

  int elementCount() const { return n > 0 ? n - 1 : 0; }
  Vector3 position(int i) const { return {x[size_t(i)], y[size_t(i)], z[size_t(i)]}; }
  Vector3 previous(int i) const { return {px[size_t(i)], py[size_t(i)], pz[size_t(i)]}; }
  void setPosition(int i, Vector3 p) {
    x[size_t(i)] = p.x;
    y[size_t(i)] = p.y;
    z[size_t(i)] = p.z;
  }
};

}  // namespace ra
