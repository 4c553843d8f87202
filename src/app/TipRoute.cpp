#include "app/TipRoute.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>

#include "platform/physics/PhysicsWorld.h"

namespace ra {

namespace {
constexpr float kGridStep = 0.5f;
/// Grid margin (world units) round the tip and the target: room to go round a platform's end.
constexpr float kMarginAcross = 4;
constexpr float kMarginBelow = 2;
constexpr float kMarginAbove = 4;
constexpr int kMostCells = 48;
constexpr float kArrives = 1e-3f;
/// Tip and target join the grid points within this many steps.
constexpr float kJoinSteps = 1.5f;

struct Grid {
  Vector3 origin;
  int across = 0, up = 0;
  int cells() const { return across * up; }
  Vector3 at(int n) const {
    return origin + Vector3{float(n % across) * kGridStep, float(n / across) * kGridStep, 0};
  }
};

Grid gridAround(const TipRouteQuery& q) {
  Grid g;
  Vector3 lo = Vector3::min(q.tip, q.target) - Vector3{kMarginAcross, kMarginBelow, 0};
  Vector3 hi = Vector3::max(q.tip, q.target) + Vector3{kMarginAcross, kMarginAbove, 0};
  g.across = std::min(kMostCells, int(std::ceil((hi.x - lo.x) / kGridStep)) + 1);
  g.up = std::min(kMostCells, int(std::ceil((hi.y - lo.y) / kGridStep)) + 1);
  g.origin = {lo.x, lo.y, q.target.z};
  return g;
}
}  // namespace

bool tipWayClear(PhysicsWorld& world, const TipRouteQuery& q, Vector3 from, Vector3 to) {
  return Vector3::distance(sweepSolid(world, from, to, Vector3::one() * q.tipHalf, q.solids), to) <= kArrives;
}

bool planTipPath(PhysicsWorld& world, const TipRouteQuery& q, std::vector<Vector3>& path) {
  // A* over the grid points, with the tip as the start and the target as the goal; legs are
  // checked only when a node is expanded.
  if (Vector3::distance(q.target, q.reachCentre) > q.reach) return false;
  const Grid grid = gridAround(q);
  const int start = grid.cells(), goal = grid.cells() + 1;
  auto point = [&](int n) { return n == start ? q.tip : n == goal ? q.target : grid.at(n); };
  std::vector<char> usable(size_t(grid.cells()));
  for (int n = 0; n < grid.cells(); ++n) {
    Vector3 p = grid.at(n);
    usable[size_t(n)] = Vector3::distance(p, q.reachCentre) <= q.reach && (!q.allowed || q.allowed(p)) &&
                        !insideSolid(world, p, Vector3::one() * q.tipHalf, q.solids);
  }
  std::vector<float> cost(size_t(goal + 1), std::numeric_limits<float>::infinity());
  std::vector<int> from(size_t(goal + 1), -1);
  using Open = std::pair<float, int>;
  std::priority_queue<Open, std::vector<Open>, std::greater<>> open;
  cost[size_t(start)] = 0;
  open.push({Vector3::distance(q.tip, q.target), start});
  const float join = kJoinSteps * kGridStep;
  while (!open.empty()) {
    const auto [f, n0] = open.top();
    const int n = n0;  // a plain local: a lambda below captures it (structured bindings it cannot)
    open.pop();
    if (n == goal) break;
    const Vector3 p = point(n);
    if (f > cost[size_t(n)] + Vector3::distance(p, q.target) + 1e-4f) continue;  // stale entry
    auto relax = [&](int m) {
      Vector3 r = point(m);
      float c = cost[size_t(n)] + Vector3::distance(p, r);
      if (c >= cost[size_t(m)] || !tipWayClear(world, q, p, r)) return;
      cost[size_t(m)] = c;
      from[size_t(m)] = n;
      open.push({c + Vector3::distance(r, q.target), m});
    };
    if (Vector3::distance(p, q.target) <= join) relax(goal);
    // The grid points next to this one (for the tip: those it is among).
    int ci = n == start ? int(std::lround((p.x - grid.origin.x) / kGridStep)) : n % grid.across;
    int cj = n == start ? int(std::lround((p.y - grid.origin.y) / kGridStep)) : n / grid.across;
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        int i = ci + di, j = cj + dj;
        if ((di == 0 && dj == 0 && n != start) || i < 0 || j < 0 || i >= grid.across || j >= grid.up)
          continue;
        int m = j * grid.across + i;
        if (usable[size_t(m)]) relax(m);
      }
  }
  if (from[size_t(goal)] < 0) return false;
  path.clear();
  for (int n = goal; n != start; n = from[size_t(n)]) path.push_back(point(n));
  std::reverse(path.begin(), path.end());
  return true;
}

}  // namespace ra
