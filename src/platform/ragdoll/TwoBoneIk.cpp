#include "platform/ragdoll/TwoBoneIk.h"

#include <algorithm>
#include <cmath>

namespace ra {

namespace {

constexpr float kEps = 1e-6f;

// Unit vector perpendicular to dir toward the pole; falls back on the current bend, then on any axis.
Vector3 bendDirection(Vector3 dir, Vector3 towardPole, Vector3 towardMid) {
  for (Vector3 v : {towardPole, towardMid, Vector3::up(), Vector3::right()}) {
    Vector3 perp = Vector3::projectOnPlane(v, dir);
    if (perp.sqrLength() > 1e-8f) return perp.normalized();
  }
  return Vector3::forward();
}

}  // namespace

TwoBoneIkResult solveTwoBoneIk(Vector3 root, Vector3 mid, Vector3 end, Vector3 goal, Vector3 pole) {
  TwoBoneIkResult r;
  r.elbow = mid;
  r.hand = end;
  float l1 = Vector3::distance(root, mid), l2 = Vector3::distance(mid, end);
  if (l1 < kEps || l2 < kEps) return r;
  Vector3 toGoal = goal - root;
  float d = toGoal.length();
  Vector3 dir = d > kEps ? toGoal / d : (end - root).normalized();
  if (dir.sqrLength() < 0.5f) dir = (mid - root) / l1;
  float lo = std::fabs(l1 - l2), hi = l1 + l2;
  r.reached = d >= lo - 1e-5f && d <= hi + 1e-5f;
  float dc = std::clamp(d, lo, hi);
  // Law of cosines: distance of the elbow along dir and its height off the root-goal line.
  float x = dc > kEps ? (l1 * l1 - l2 * l2 + dc * dc) / (2 * dc) : 0;
  float h = std::sqrt(std::max(0.0f, l1 * l1 - x * x));
  Vector3 bend = bendDirection(dir, pole - root, mid - root);
  r.elbow = root + dir * x + bend * h;
  r.hand = root + dir * dc;
  r.upperDelta = Quaternion::fromToRotation(mid - root, r.elbow - root);
  Vector3 movedEnd = root + r.upperDelta * (end - root);
  r.lowerDelta = Quaternion::fromToRotation(movedEnd - r.elbow, r.hand - r.elbow);
  return r;
}

}  // namespace ra
