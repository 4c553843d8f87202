// Contact and trigger notifications: the touching collider pairs of this step are compared with
// those of the last, and each begin and end is delivered once, after the step, to the components
// on both sides' collider and body nodes. A pair whose collider left the world ends at the next
// step, so begins and ends balance for every node that stays active; a node that goes inactive or
// is destroyed hears nothing more, even later in the same step (platform/physics/Notifications.h).
#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Notifications.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {

/// Every contact point of this step, with its collider pair, lower instance id first.
void collectContacts(btDispatcher& dispatcher, std::vector<RawContact>& out) {
  out.clear();
  int n = dispatcher.getNumManifolds();
  for (int m = 0; m < n; ++m) {
    btPersistentManifold* mf = dispatcher.getManifoldByIndexInternal(m);
    int count = mf->getNumContacts();
    if (count == 0) continue;
    const btCollisionObject* o0 = mf->getBody0();
    const btCollisionObject* o1 = mf->getBody1();
    for (int p = 0; p < count; ++p) {
      const btManifoldPoint& pt = mf->getContactPoint(p);
      Collider* c0 = colliderOf(o0, pt.m_index0);
      Collider* c1 = colliderOf(o1, pt.m_index1);
      if (!c0 || !c1 || c0 == c1) continue;
      bool swap = c0->instanceId() > c1->instanceId();
      Collider* a = swap ? c1 : c0;
      Collider* b = swap ? c0 : c1;
      // Bullet's normal points from object 1 toward object 0.
      Vector3 normal = fromBt(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      Vector3 point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      out.push_back({{a->instanceId(), b->instanceId()}, a, b, {point, normal, float(pt.getDistance())}});
    }
  }
  // Stable: a pair's points keep the order Bullet gave them.
  std::stable_sort(out.begin(), out.end(),
                   [](const RawContact& x, const RawContact& y) { return x.key < y.key; });
}

/// Groups the sorted contacts into pairs. A pair that was touching last step keeps its references
/// and first-contact velocity; a new one gets them now. Ends (last step's unmatched pairs) come
/// first, then begins, each in key order.
template <class VelocityOf>
void groupPairs(const std::vector<RawContact>& raw, TouchingPairs& last, TouchingPairs& now,
                std::vector<PairEvent>& events, VelocityOf velocityOf) {
  now.pairs.clear();
  now.points.clear();
  events.clear();
  std::vector<PairState>& old = last.pairs;
  size_t o = 0;
  for (size_t i = 0; i < raw.size();) {
    const RawContact& r = raw[i];
    for (; o < old.size() && old[o].key < r.key; ++o) events.push_back({false, uint32_t(o)});
    PairState s;
    if (o < old.size() && old[o].key == r.key) {
      s = std::move(old[o++]);
      // A collider may have moved to another body (or become a trigger) while touching.
      if (s.bodyA.get() != r.a->attachedRigidbody()) s.bodyA = r.a->attachedRigidbody();
      if (s.bodyB.get() != r.b->attachedRigidbody()) s.bodyB = r.b->attachedRigidbody();
      s.trigger = r.a->isTrigger() || r.b->isTrigger();
    } else {
      s.key = r.key;
      s.a = r.a;
      s.b = r.b;
      s.bodyA = r.a->attachedRigidbody();
      s.bodyB = r.b->attachedRigidbody();
      s.trigger = r.a->isTrigger() || r.b->isTrigger();
      s.relativeVelocity = velocityOf(r.a->attachedRigidbody()) - velocityOf(r.b->attachedRigidbody());
      events.push_back({true, uint32_t(now.pairs.size())});
    }
    s.first = uint32_t(now.points.size());
    for (; i < raw.size() && raw[i].key == s.key; ++i) now.points.push_back(raw[i].p);
    s.count = uint32_t(now.points.size()) - s.first;
    now.pairs.push_back(std::move(s));
  }
  for (; o < old.size(); ++o) events.push_back({false, uint32_t(o)});
  // Ends before begins, as a whole.
  std::stable_partition(events.begin(), events.end(), [](const PairEvent& e) { return !e.begin; });
}

/// The other side's view of a's side: collider, body and normals swapped.
ContactInfo view(const PairState& s, const std::vector<PairPoint>& points, bool fromA) {
  ContactInfo c;
  c.collider = fromA ? s.b : s.a;
  c.rigidbody = fromA ? s.bodyB : s.bodyA;
  c.thisCollider = fromA ? s.a : s.b;
  c.thisRigidbody = fromA ? s.bodyA : s.bodyB;
  c.relativeVelocity = fromA ? s.relativeVelocity : -s.relativeVelocity;
  c.contacts.reserve(s.count);
  for (uint32_t k = s.first; k < s.first + s.count; ++k) {
    const PairPoint& p = points[k];
    if (fromA)
      c.contacts.push_back({p.point, p.normal, p.separation, s.a, s.b});
    else
      c.contacts.push_back({p.point, -p.normal, p.separation, s.b, s.a});
  }
  return c;
}

template <class F>
void eachComponent(Node* n, F&& f) {
  if (!n) return;
  // Gone by an earlier notification: nothing more. One under way reaches all the node's components.
  if (!hearsPhysicsNotifications(*n)) return;
  Ref<Node> guard(n);
  int count = n->componentCount();
  for (int i = 0; i < count && guard && i < n->componentCount(); ++i) {
    Ref<Component> c(n->component(i));
    f(*c);
  }
}

/// Delivers one side of an event to the collider's node and, when different, the body's node.
void deliver(const PairState& s, const std::vector<PairPoint>& points, bool begin, bool fromA) {
  Collider* mine = (fromA ? s.a : s.b).get();
  Collider* other = (fromA ? s.b : s.a).get();
  RigidBody* body = (fromA ? s.bodyA : s.bodyB).get();
  Node* nodes[2] = {mine ? &mine->node() : nullptr, body ? &body->node() : nullptr};
  if (nodes[1] == nodes[0]) nodes[1] = nullptr;
  if (s.trigger) {
    if (!other) return;  // the other side is gone: nothing to name
    Ref<Collider> otherRef(other);
    for (Node* n : nodes)
      eachComponent(n, [&](Component& c) {
        if (!otherRef) return;
        if (begin)
          c.onTriggerEnter(*otherRef);
        else
          c.onTriggerExit(*otherRef);
      });
    return;
  }
  ContactInfo info = view(s, points, fromA);
  for (Node* n : nodes)
    eachComponent(n, [&](Component& c) {
      if (begin)
        c.onContactBegin(info);
      else
        c.onContactEnd(info);
    });
}

}  // namespace

void PhysicsWorld::notifyContacts() {
  Impl& im = *impl_;
  collectContacts(im.dispatcher, im.raw);
  std::swap(im.pairs, im.lastPairs);
  groupPairs(im.raw, im.lastPairs, im.pairs, im.events,
             [](const RigidBody* b) { return b ? b->preVelocity_ : Vector3(); });
  // Delivery may move, deactivate or destroy things; the world is not walked while it runs. The
  // events are copied out, as a hook may step a world of its own but not this one's lists.
  std::vector<PairEvent> events = im.events;
  for (const PairEvent& e : events) {
    const TouchingPairs& list = e.begin ? im.pairs : im.lastPairs;
    deliver(list.pairs[e.index], list.points, e.begin, true);
    deliver(list.pairs[e.index], list.points, e.begin, false);
  }
}

}  // namespace ra
