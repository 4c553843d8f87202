/*
 * Picks the bodies to watch once, by tag, then runs a two-state cycle for each on every frame:
 * without a trail it waits for speed, with one it follows or releases.
 */
#include "effects/FlingTrails.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/RigidBody.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/PoolTemplate.h"
#include "platform/render/TrailRenderer.h"

namespace ra {

void FlingTrails::onFirstFrame() {
  tracked_.clear();
  for (RigidBody* body : engine().findAll<RigidBody>())
    if (std::find(Tags.begin(), Tags.end(), body->node().tag) != Tags.end()) tracked_.push_back({body, {}});
}

int FlingTrails::activeTrails() const {
  return int(std::count_if(tracked_.begin(), tracked_.end(), [](const Tracked& t) { return bool(t.trail); }));
}

// The reference is cleared at once, so a fading trail no longer counts towards MaxTrails although
// its node stays for FadeSeconds.
void FlingTrails::release(Tracked& t) {
  TrailRenderer* trail = t.trail.get();
  t.trail = nullptr;
  if (!trail) return;
  trail->emitting = false;
  engine().subsystem<ObjectPool>().despawn(trail->node(), FadeSeconds);
}

void FlingTrails::onFrame() {
  int active = activeTrails();
  for (Tracked& t : tracked_) {
    RigidBody* body = t.body.get();
    const bool flying = body && body->node().activeInHierarchy();
    // A missing or inactive body counts as speed 0, below the default StopSpeed of 5, so its trail
    // is released like a slowed body's.
    const float speed = flying ? body->velocity().length() : 0;
    if (t.trail) {
      if (speed < StopSpeed) {
        release(t);
        --active;
      } else {
        t.trail->node().setPosition(body->position());
      }
      continue;
    }
    if (speed <= StartSpeed || active >= MaxTrails || TrailPrefab.empty()) continue;
    Node* n = engine().subsystem<ObjectPool>().spawn(PoolTemplate(TrailPrefab), body->position(),
                                                     Quaternion::identity());
    TrailRenderer* trail = n ? n->getComponent<TrailRenderer>() : nullptr;
    if (!trail) continue;
    // A pooled node can still hold points from its last flight, which would draw a streak to the
    // new position.
    trail->clear();
    trail->emitting = true;
    t.trail = trail;
    ++active;
  }
}

}  // namespace ra
