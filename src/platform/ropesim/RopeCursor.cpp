#include "platform/ropesim/RopeCursor.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/ropesim/Rope.h"

namespace ra {
namespace {

struct Cut {
  RopeParticles& p;
  int element;  // the element whose rest length changes
  int source;   // particle that new particles copy
  bool towardEnd;
  float spacing;

  // Splits off one full element; the cursor element keeps the remainder r - spacing.
  void split(float r) {
    int a = element;
    Vector3 pa = p.x[size_t(a)], pb = p.x[size_t(a) + 1];
    float keep = (r - spacing) / r;  // share of the element that stays the cursor element
    float at = towardEnd ? keep : 1 - keep;
    Vector3 pos = Vector3::lerpUnclamped(pa, pb, at);
    float before = towardEnd ? r - spacing : spacing;
    float after = towardEnd ? spacing : r - spacing;
    p.insert(a + 1, pos, p.v[size_t(source)], source, before, after);
    if (source >= a + 1) ++source;
    if (!towardEnd) ++element;
  }

  // Merges the cursor element (rest r <= 0) with a neighbour by removing their shared particle.
  float merge(float r) {
    int m = p.elementCount();
    bool next = towardEnd ? element + 1 < m : element == 0;
    int removed = next ? element + 1 : element;
    int other = next ? element + 1 : element - 1;
    float merged = r + p.rest[size_t(other)];
    if (!next) --element;
    p.erase(removed, merged);
    if (source > removed) --source;
    source = std::clamp(source, 0, p.count() - 1);
    return merged;
  }
};

}  // namespace

void RopeCursor::ChangeLength(float newLength) {
  Rope* rope = getComponent<Rope>();
  if (!std::isfinite(newLength)) {
    Log::error("rope cursor on \"" + node().path() + "\": ChangeLength needs a finite length");
    return;
  }
  if (!rope || !rope->loaded()) {
    Log::warning("rope cursor on \"" + node().path() + "\": the rope has no particles yet; length unchanged");
    return;
  }
  RopeParticles& p = rope->mutableParticles();
  float spacing = rope->spacing();
  newLength = std::max(0.0f, newLength);
  float delta = newLength - rope->restLength();
  int m = p.elementCount();
  int element = std::clamp(int(std::floor(clamp01(cursorMu) * float(m))), 0, m - 1);
  int source = std::clamp(int(std::lround(clamp01(sourceMu) * float(p.count() - 1))), 0, p.count() - 1);
  Cut cut{p, element, source, direction, spacing};
  float r = p.rest[size_t(element)] + delta;
  // A tiny tolerance keeps float noise from splitting off an almost empty element.
  while (spacing > 0 && r > spacing * 1.0001f) {
    cut.split(r);
    r -= spacing;
  }
  while (r < 0 && p.elementCount() > 1) r = cut.merge(r);
  p.rest[size_t(cut.element)] = std::max(0.0f, r);
}

}  // namespace ra
