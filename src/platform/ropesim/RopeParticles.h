// The live particles of one rope, in the solver's space, ordered from the rope's start to its end.
// Element k joins particle k and k + 1; elements are implicit in the order, so inserting or removing
// a particle never leaves a dangling element.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Vector.h"

namespace ra {

struct RopeParticles {
  std::vector<Vector3> x;     ///< positions, solver space
  std::vector<Vector3> prev;  ///< positions at the start of the sub-step
  std::vector<Vector3> v;     ///< velocities, solver space units/s
  std::vector<float> mass;    ///< kg
  std::vector<float> w;       ///< inverse mass in the current step (0 while pinned)
  std::vector<float> radius;  ///< world units
  std::vector<uint32_t> filter;
  std::vector<Color> color;
  std::vector<float> rest;  ///< rest length of element k, count() - 1 entries
  /// Rest length of element k when the current step began: the solver eases each element from it
  /// to rest over the step's sub-steps, so a length change is spread over the step instead of
  /// landing on its first sub-step. Empty, or of another size, means no easing.
  std::vector<float> restFrom;
  std::vector<float> bendRest;  ///< rest bend of interior particle k + 1, count() - 2 entries

  int count() const { return int(x.size()); }
  int elementCount() const { return count() > 0 ? count() - 1 : 0; }
  void clear() { *this = RopeParticles(); }

  /// Inserts a particle before index at (1..count()-1) with the given properties copied from
  /// another particle; the element before it gets restBefore, the one after restAfter.
  void insert(int at, Vector3 position, Vector3 velocity, int copyFrom, float restBefore, float restAfter) {
    auto ins = [at](auto& vec, auto value) { vec.insert(vec.begin() + at, value); };
    size_t c = size_t(copyFrom);
    float m = mass[c], r = radius[c], iw = w[c];
    uint32_t f = filter[c];
    Color col = color[c];
    ins(x, position);
    ins(prev, position);
    ins(v, velocity);
    ins(mass, m);
    ins(w, iw);
    ins(radius, r);
    ins(filter, f);
    ins(color, col);
    if (restFrom.size() == rest.size()) {
      // The two halves start from their shares of the split element's start.
      float from = restFrom[size_t(at) - 1], sum = restBefore + restAfter;
      float share = sum > 0 ? restBefore / sum : 0.5f;
      restFrom[size_t(at) - 1] = from * share;
      restFrom.insert(restFrom.begin() + at, from - from * share);
    }
    rest[size_t(at) - 1] = restBefore;
    rest.insert(rest.begin() + at, restAfter);
    bendRest.insert(bendRest.begin() + (at > 1 ? at - 1 : 0), 0.0f);
  }
  /// Removes interior particle at (1..count()-2); its two elements merge into one of restMerged.
  void erase(int at, float restMerged) {
    auto del = [at](auto& vec) { vec.erase(vec.begin() + at); };
    del(x);
    del(prev);
    del(v);
    del(mass);
    del(w);
    del(radius);
    del(filter);
    del(color);
    if (restFrom.size() == rest.size()) {
      restFrom[size_t(at) - 1] += restFrom[size_t(at)];
      restFrom.erase(restFrom.begin() + at);
    }
    rest[size_t(at) - 1] = restMerged;
    rest.erase(rest.begin() + at);
    bendRest.erase(bendRest.begin() + (at - 1));
  }
};

}  // namespace ra
