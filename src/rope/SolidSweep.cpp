#include "rope/SolidSweep.h"

#include <algorithm>
#include <cmath>

#include "debug/TeskDebugUtils.h"
#include "platform/physics/PhysicsWorld.h"

namespace ra {

namespace {
constexpr int kSlides = 3;
constexpr float kShortest = 1e-5f;
constexpr int kMostLegs = 32;

/// One cast along the move, sliding along up to kSlides surfaces.
Vector3 sweepOnce(PhysicsWorld& world, Vector3 from, Vector3 to, Vector3 half, uint32_t layerMask);
}  // namespace

Vector3 sweepSolid(PhysicsWorld& world, Vector3 from, Vector3 to, Vector3 half, uint32_t layerMask) {
  if (layerMask == 0) return to;
  // A cast that starts within the physics margins of a surface does not see it, so each step of
  // the way is also checked for ending inside something it was not inside before.
  const Vector3 probe = Vector3::max(half - Vector3::one() * (kSweepSkin * 0.2f), Vector3::one() * kSweepSkin);
  auto inside = [&](Vector3 p) {
    return !world.overlapBox(p, probe, Quaternion::identity(), layerMask, TriggerInteraction::Ignore).empty();
  };
  const bool startedInside = inside(from);
  auto accept = [&](Vector3 p) { return startedInside || !inside(p); };
  // Long casts that start close to a surface can miss it; a fast move goes in short legs.
  const float leg = std::max(kSweepSkin, std::min({half.x, half.y, half.z}));
  const int legs = std::clamp(int(std::ceil(Vector3::distance(from, to) / leg)), 1, kMostLegs);
  Vector3 at = from;
  for (int k = 1; k <= legs; ++k) {
    Vector3 aim = from + (to - from) * (float(k) / float(legs));
    Vector3 reached = sweepOnce(world, at, aim, half, layerMask);
    if (!accept(reached)) break;
    bool blocked = Vector3::distance(reached, aim) > kShortest;
    at = reached;
    if (blocked) {
      // The rest of the move still slides along what stopped this leg.
      Vector3 slid = sweepOnce(world, at, at + (to - aim), half, layerMask);
      if (accept(slid)) at = slid;
      break;
    }
  }
  return at;
}

namespace {
Vector3 sweepOnce(PhysicsWorld& world, Vector3 from, Vector3 to, Vector3 half, uint32_t layerMask) {
  // A touching start must not count as overlapping: the box is swept a skin smaller.
  Vector3 box = Vector3::max(half - Vector3::one() * kSweepSkin, Vector3::one() * kSweepSkin);
  Vector3 at = from;
  Vector3 left = to - from;
  for (int i = 0; i < kSlides; ++i) {
    float length = left.length();
    if (length < kShortest) break;
    Vector3 dir = left / length;
    RaycastHit hit;
    if (!world.boxCast(at, box, dir, hit, Quaternion::identity(), length + 2 * kSweepSkin, layerMask,
                       TriggerInteraction::Ignore)) {
      // The F1 debug view shows each cast: green when it swept clear, red where it stopped.
      TeskDebugUtils::DrawBoxCastBox(at, box, Quaternion::identity(), dir, length, Color::green());
      at += left;
      break;
    }
    TeskDebugUtils::DrawBoxCastOnHit(at, box, Quaternion::identity(), dir, hit.distance, Color::red());
    // Stop a skin short of touching, so the next sweep does not start inside the surface.
    float go = std::clamp(hit.distance - 2 * kSweepSkin, 0.0f, length);
    at += dir * go;
    // The rest of the move slides along the surface it met. A hit that does not face the move (a
    // touch at the very start reports no usable normal) ends it: sliding on would pass through.
    if (!(Vector3::dot(hit.normal, dir) < -0.01f)) break;
    Vector3 rest = left - dir * go;
    left = rest - hit.normal * Vector3::dot(rest, hit.normal);
  }
  return at;
}
}  // namespace

}  // namespace ra
