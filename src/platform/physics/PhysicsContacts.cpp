// Contact and trigger notifications: the touching collider pairs of this step are compared with
// those of the last, and each begin and end is delivered once, after the step, to the components
// on both sides' collider and body nodes. A pair whose collider left the world ends at the next
// step, so begins and ends always balance.
#include <algorithm>

#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/RigidBody.h"

namespace ra {

namespace {

struct Event {
  bool begin;
  PairState pair;
};

void collectPairs(btDispatcher& dispatcher, std::map<PairKey, PairState>& out) {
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
      PairState& s = out[{a->instanceId(), b->instanceId()}];
      if (!s.a) {
        s.a = a;
        s.b = b;
        s.bodyA = a->attachedRigidbody();
        s.bodyB = b->attachedRigidbody();
        s.trigger = a->isTrigger() || b->isTrigger();
      }
      // Bullet's normal points from object 1 toward object 0.
      Vector3 normal = fromBt(pt.m_normalWorldOnB);
      if (swap) normal = -normal;
      Vector3 point = fromBt((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
      s.points.push_back({point, normal, float(pt.getDistance()), s.a, s.b});
    }
  }
}

/// The other side's view of a's side: collider, body and normals swapped.
ContactInfo view(const PairState& s, bool fromA) {
  ContactInfo c;
  c.collider = fromA ? s.b : s.a;
  c.rigidbody = fromA ? s.bodyB : s.bodyA;
  c.thisCollider = fromA ? s.a : s.b;
  c.thisRigidbody = fromA ? s.bodyA : s.bodyB;
  c.relativeVelocity = fromA ? s.relativeVelocity : -s.relativeVelocity;
  c.contacts.reserve(s.points.size());
  for (const ContactPoint& p : s.points)
    c.contacts.push_back(
        fromA ? p : ContactPoint{p.point, -p.normal, p.separation, p.otherCollider, p.thisCollider});
  return c;
}

template <class F>
void eachComponent(Node* n, F&& f) {
  if (!n) return;
  Ref<Node> guard(n);
  int count = n->componentCount();
  for (int i = 0; i < count && guard && i < n->componentCount(); ++i) {
    Ref<Component> c(n->component(i));
    f(*c);
  }
}

/// Delivers one side of an event to the collider's node and, when different, the body's node.
void deliver(const Event& e, bool fromA) {
  const PairState& s = e.pair;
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
        if (e.begin)
          c.onTriggerEnter(*otherRef);
        else
          c.onTriggerExit(*otherRef);
      });
    return;
  }
  ContactInfo info = view(s, fromA);
  for (Node* n : nodes)
    eachComponent(n, [&](Component& c) {
      if (e.begin)
        c.onContactBegin(info);
      else
        c.onContactEnd(info);
    });
}

}  // namespace

void PhysicsWorld::notifyContacts() {
  std::map<PairKey, PairState> now;
  collectPairs(impl_->dispatcher, now);
  std::vector<Event> events;
  auto& old = impl_->pairs;
  for (auto& [key, was] : old)
    if (!now.count(key)) events.push_back({false, was});
  for (auto& [key, s] : now) {
    auto it = old.find(key);
    if (it != old.end()) {
      s.relativeVelocity = it->second.relativeVelocity;
      continue;
    }
    Vector3 va = s.bodyA ? s.bodyA->preVelocity_ : Vector3();
    Vector3 vb = s.bodyB ? s.bodyB->preVelocity_ : Vector3();
    s.relativeVelocity = va - vb;
    events.push_back({true, s});
  }
  old = std::move(now);
  // Delivery may move, deactivate or destroy things; the world is not walked while it runs.
  for (const Event& e : events) {
    deliver(e, true);
    deliver(e, false);
  }
}

}  // namespace ra
