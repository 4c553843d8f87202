#include "rope/SolidSweep.h"

#include <algorithm>
#include <limits>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {
/// Each slide takes one axis out of the move, so three end it; the rest is for rounding.
constexpr int kMostSlides = 5;

/// The region the box's centre may not enter: a solid grown by the box, open (its faces are
/// outside).
struct Region {
  Vector3 lo, hi;
};

/// Depth of p inside the open region and the face it is nearest to (axis, high side).
float depthIn(const Region& r, Vector3 p, int& axis, bool& high) {
  float depth = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int k = 0; k < 3; ++k) {
    float down = p[k] - r.lo[k], up = r.hi[k] - p[k];
    if (down <= 0 || up <= 0) return 0;
    if (down < depth) depth = down, axis = k, high = false;
    if (up < depth) depth = up, axis = k, high = true;
  }
  return depth;
}

/// For a start inside: the part of the region deeper than the start, which the move may not enter
/// (the start lies on its face, so the overlap can shrink or stay but not grow).
Region deeperThan(Region r, Vector3 start) {
  int axis = -1;
  bool high = false;
  float depth = depthIn(r, start, axis, high);
  if (depth <= 0) return r;
  for (int k = 0; k < 3; ++k) {
    r.lo[k] += depth;
    r.hi[k] -= depth;
  }
  // Exactly on the face, whatever the rounding of the sums above.
  if (high)
    r.hi[axis] = start[axis];
  else
    r.lo[axis] = start[axis];
  return r;
}

/// Fraction of the move d from p at which p enters the open region, and the axis of the face it
/// enters through; false when it does not enter within the move.
bool entry(const Region& r, Vector3 p, Vector3 d, float& t, int& axis) {
  float enter = -std::numeric_limits<float>::infinity(), leave = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int k = 0; k < 3; ++k) {
    if (!(r.lo[k] < r.hi[k])) return false;  // no inside at all
    if (d[k] == 0) {
      if (!(r.lo[k] < p[k] && p[k] < r.hi[k])) return false;
      continue;
    }
    float a = (r.lo[k] - p[k]) / d[k], b = (r.hi[k] - p[k]) / d[k];
    if (a > b) std::swap(a, b);
    if (a > enter) enter = a, axis = k;
    leave = std::min(leave, b);
  }
  // A graze along an edge or corner (enter == leave) stays outside.
  if (axis < 0 || !(enter < leave) || leave <= 0 || enter >= 1) return false;
  t = std::max(enter, 0.0f);  // rounding may leave p a hair inside: it goes no deeper
  return true;
}

Vector3 slide(std::span<const Region> regions, Vector3 from, Vector3 to) {
  Vector3 p = from, d = to - from;
  for (int i = 0; i < kMostSlides && d.sqrLength() > 0; ++i) {
    float first = 1;
    int axis = -1;
    float face = 0;
    for (const Region& r : regions) {
      float t;
      int k;
      if (entry(r, p, d, t, k) && t < first) {
        first = t;
        axis = k;
        face = d[k] > 0 ? r.lo[k] : r.hi[k];
      }
    }
    if (axis < 0) return p + d;
    Vector3 rest = d * (1 - first);
    p += d * first;
    p[axis] = face;  // on the face, not a rounding error inside it
    rest[axis] = 0;  // the rest of the move slides along the face
    d = rest;
  }
  return p;
}

Region grown(const Bounds& solid, Vector3 half) { return {solid.min() - half, solid.max() + half}; }

bool passedThrough(const Collider& c, const SolidFilter& filter) {
  for (const Node* n = &c.node(); n; n = n->parent())
    if (std::find(filter.passThrough.begin(), filter.passThrough.end(), n) != filter.passThrough.end())
      return true;
  return false;
}
}  // namespace

float overlapDepth(const Bounds& solid, Vector3 at, Vector3 half) {
  int axis;
  bool high;
  return depthIn(grown(solid, half), at, axis, high);
}

Vector3 sweepBoxes(std::span<const Bounds> solids, Vector3 from, Vector3 to, Vector3 half) {
  // Sweeps run many times a frame (the tip, the bot's route planner): their lists keep their storage.
  thread_local std::vector<Region> regions;
  regions.clear();
  for (const Bounds& s : solids) regions.push_back(deeperThan(grown(s, half), from));
  return slide(regions, from, to);
}

namespace {
/// World bounds of the solids the filter lets in whose bounds touch `box`, in a list kept from call
/// to call (valid until the next call).
const std::vector<Bounds>& solidsNear(PhysicsWorld& world, Bounds box, const SolidFilter& filter) {
  box.expand(0.01f);
  thread_local std::vector<Collider*> near;
  thread_local std::vector<Bounds> solids;
  near.clear();
  solids.clear();
  world.queryBounds(box, near, filter.layers, false);
  for (const Collider* c : near)
    if (isSolid(*c) && !passedThrough(*c, filter)) solids.push_back(c->bounds());
  return solids;
}
}  // namespace

Vector3 sweepSolid(PhysicsWorld& world, Vector3 from, Vector3 to, Vector3 half, const SolidFilter& filter) {
  if (filter.layers == 0 || !from.isFinite() || !to.isFinite()) return to;
  // Every solid whose bounds the box can touch on the way.
  Bounds way = Bounds::fromMinMax(Vector3::min(from, to) - half, Vector3::max(from, to) + half);
  return sweepBoxes(solidsNear(world, way, filter), from, to, half);
}

bool insideSolid(PhysicsWorld& world, Vector3 at, Vector3 half, const SolidFilter& filter) {
  if (filter.layers == 0 || !at.isFinite()) return false;
  for (const Bounds& s : solidsNear(world, Bounds(at, half * 2), filter))
    if (overlapDepth(s, at, half) > 0) return true;
  return false;
}

}  // namespace ra
