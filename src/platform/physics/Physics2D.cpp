/*
 * Runs a Box2D world for the 2D bodies and colliders. Each step rebuilds fixtures whose fields
 * were edited, passes poses changed by code to Box2D, advances the simulation, copies the results
 * back to the nodes and only then tells components about contacts. Contacts are queued as Box2D
 * reports them, so handlers run when the world may be changed. A collider's fixture sits on the
 * nearest active body at or above its node, or on a static body of its own, and moves between them
 * as bodies are enabled and disabled.
 */
#include "platform/physics/Physics2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/physics/Notifications.h"

namespace ra {

namespace {

// A right axis of (0, 1) gives pi/2. Only x and y count, so the part of the axis along z is
// ignored.
float angleOf(const Node& n) {
  // Rotation about z of the node's right axis, in radians.
  Vector3 r = n.right();
  return std::atan2(r.y, r.x);
}

// The pointer is the one fixtureDef() stores in each fixture it describes.
Collider2D* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A contact as seen when it was reported, kept until the step is over. Refs are used because a
// handler may destroy either side before the event is delivered.
struct Event2D {
  bool begin;
  bool trigger;
  Ref<Collider2D> a, b;
  Ref<RigidBody2D> bodyA, bodyB;
  Vector2 relativeVelocity;            // a's body minus b's
  std::vector<ContactPoint2D> points;  // from a's side
};

}  // namespace

// Box2D calls this listener from inside Step(), while the world is locked, and also when a
// touching fixture or body is destroyed. It therefore only records, and physicsStep() delivers
// later.
struct PhysicsWorld2D::Impl : b2ContactListener {
  std::vector<Event2D> events;

  void record(b2Contact* c, bool begin) {
    Collider2D* a = colliderOf(c->GetFixtureA());
    Collider2D* b = colliderOf(c->GetFixtureB());
    if (!a || !b) return;
    Event2D e{begin,
              c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor(),
              a,
              b,
              a->attachedRigidbody(),
              b->attachedRigidbody(),
              {},
              {}};
    b2Vec2 va = c->GetFixtureA()->GetBody()->GetLinearVelocity();
    b2Vec2 vb = c->GetFixtureB()->GetBody()->GetLinearVelocity();
    e.relativeVelocity = {va.x - vb.x, va.y - vb.y};
    // A contact that ended because the shapes separated no longer touches and carries no points.
    // One that ends because a touching fixture is destroyed still has them.
    if (c->IsTouching()) {
      b2WorldManifold wm;
      c->GetWorldManifold(&wm);
      // Box2D's normal points from A to B; it is negated so that it points toward a, the way a is
      // pushed.
      for (int i = 0; i < c->GetManifold()->pointCount; ++i)
        e.points.push_back({{wm.points[i].x, wm.points[i].y}, {-wm.normal.x, -wm.normal.y}});
    }
    events.push_back(std::move(e));
  }
  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }
};

// ---- World -------------------------------------------------------------------------------------

PhysicsWorld2D::PhysicsWorld2D(Engine& engine)
    : engine_(engine), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))), impl_(std::make_unique<Impl>()) {
  world_->SetContactListener(impl_.get());
}

// Unhooks the listener first, so that the world holds no pointer to impl_ while the members are
// destroyed.
PhysicsWorld2D::~PhysicsWorld2D() { world_->SetContactListener(nullptr); }

void PhysicsWorld2D::setGravity(Vector2 g) {
  // A NaN is not equal to itself, so a NaN in either component leaves the gravity unchanged.
  if (g.x == g.x && g.y == g.y) world_->SetGravity({g.x, g.y});
}

// Tells one side of the pair, so it is called twice per event. For b, velocity and normals are
// negated: a relative velocity of (2, 0) for a reads (-2, 0) for b.
static void deliver2D(const Event2D& e, bool fromA) {
  Collider2D* mine = (fromA ? e.a : e.b).get();
  Collider2D* other = (fromA ? e.b : e.a).get();
  RigidBody2D* body = (fromA ? e.bodyA : e.bodyB).get();
  Node* nodes[2] = {mine ? &mine->node() : nullptr, body ? &body->node() : nullptr};
  // A collider on its body's own node would otherwise be notified twice.
  if (nodes[0] == nodes[1]) nodes[1] = nullptr;
  Contact2D info;
  info.collider = fromA ? e.b : e.a;
  info.rigidbody = fromA ? e.bodyB : e.bodyA;
  info.thisCollider = fromA ? e.a : e.b;
  info.thisRigidbody = fromA ? e.bodyA : e.bodyB;
  info.relativeVelocity = fromA ? e.relativeVelocity : -e.relativeVelocity;
  for (const ContactPoint2D& p : e.points) info.contacts.push_back({p.point, fromA ? p.normal : -p.normal});
  Ref<Collider2D> otherRef(other);
  for (Node* n : nodes) {
    // Gone by an earlier notification: nothing more. One under way reaches all the node's components.
    if (!n || !hearsPhysicsNotifications(*n)) continue;
    Ref<Node> guard(n);
    // The count is taken once, so components added by a handler do not hear this event. The second
    // bound in the loop covers components removed meanwhile.
    int count = n->componentCount();
    for (int i = 0; i < count && guard && i < n->componentCount(); ++i) {
      Ref<Component> c(n->component(i));
      if (e.trigger) {
        // Trigger handlers receive the other collider by reference, so delivery stops once it is
        // destroyed. Contact handlers receive Refs and can still be called.
        if (!otherRef) return;
        if (e.begin)
          c->onTriggerEnter2D(*otherRef);
        else
          c->onTriggerExit2D(*otherRef);
      } else if (e.begin) {
        c->onContactBegin2D(info);
      } else {
        c->onContactEnd2D(info);
      }
    }
  }
}

void PhysicsWorld2D::physicsStep(float dt) {
  // Fields are plain members: pick up edits made since the fixture was built.
  auto colliders = colliders_;
  for (Collider2D* c : colliders)
    if (c->fixture_ && c->shapeKey() != c->builtKey_) {
      // Destroying a touching fixture queues an end event, which is delivered with those of this
      // step.
      c->detach();
      c->attach();
    }
  for (RigidBody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    // An unchanged version means that no code has moved the node since the last step. A kinematic
    // body is then stopped, or it would coast on at the velocity set for its previous move.
    if (rb->node().poseVersion() == rb->syncedVersion_) {
      if (rb->isKinematic) b->SetLinearVelocity({0, 0});
      continue;
    }
    Vector3 p = rb->node().position();
    if (rb->isKinematic) {
      // Moved by code: cover the displacement over this step.
      b2Vec2 cur = b->GetPosition();
      // Going from x = 1 to x = 1.5 with dt = 0.02 gives 25 units per second, which brings the
      // body to 1.5 at the end of the step.
      b->SetLinearVelocity({(p.x - cur.x) / dt, (p.y - cur.y) / dt});
    } else {
      // A dynamic body is placed directly and keeps its velocity. It is woken because a sleeping
      // one would hang where it was put.
      b->SetTransform({p.x, p.y}, angleOf(rb->node()));
      b->SetAwake(true);
    }
  }
  // Box2D takes the velocity iterations first and then the position iterations.
  world_->Step(dt, 8, 3);
  for (RigidBody2D* rb : bodies_) {
    b2Body* b = rb->body_;
    // For kinematic bodies the node leads, so they are not written back. Box2D knows no z, so the
    // node keeps its own.
    if (!rb->isKinematic && b->IsAwake()) {
      Node& n = rb->node();
      b2Vec2 p = b->GetPosition();
      n.setPositionAndRotation({p.x, p.y, n.position().z}, Quaternion::euler(0, 0, b->GetAngle() * kRad2Deg));
    }
    // Read after the write above, so that the step's own change is not taken for a move by code
    // next time.
    rb->syncedVersion_ = rb->node().poseVersion();
  }
  // The queue is emptied before delivery: a handler that disables a collider can raise new end
  // events, which then wait for the next step instead of growing the list being walked.
  auto events = std::move(impl_->events);
  impl_->events.clear();
  for (const Event2D& e : events) {
    deliver2D(e, true);
    deliver2D(e, false);
  }
}

// ---- Bodies ------------------------------------------------------------------------------------

RigidBody2D::RigidBody2D() = default;
RigidBody2D::~RigidBody2D() { assert(!body_); }

Vector2 RigidBody2D::velocity() const {
  if (!body_) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void RigidBody2D::setVelocity(Vector2 v) {
  if (!std::isfinite(v.x) || !std::isfinite(v.y)) {
    Log::error("RigidBody2D on \"" + node().path() +
               "\": refused non-finite velocity; the body is left as it was");
    return;
  }
  // Without a Box2D body the value is dropped; nothing is stored for a later onEnable().
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

void RigidBody2D::onEnable() {
  auto& w = engine().subsystem<PhysicsWorld2D>();
  // Written as !(mass > 0) so that NaN is caught as well as zero and negatives.
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::error("RigidBody2D on \"" + node().path() + "\": field \"mass\" must be greater than 0; using 1");
    mass = 1;
  }
  b2BodyDef def;
  def.type = isKinematic ? b2_kinematicBody : b2_dynamicBody;
  Vector3 p = node().position();
  def.position = {p.x, p.y};
  def.angle = angleOf(node());
  def.gravityScale = gravityScale;
  def.userData.pointer = reinterpret_cast<uintptr_t>(this);
  body_ = w.box2d().CreateBody(&def);
  w.bodies_.push_back(this);
  syncedVersion_ = node().poseVersion();
  // Colliders below may already sit on static bodies or on a body higher up. Attaching them again
  // lets attach() choose anew, which needs body_ to be set by now.
  for (Collider2D* c : node().getComponentsInChildren<Collider2D>())
    if (c->isActiveAndEnabled()) {
      c->detach();
      c->attach();
    }
}

void RigidBody2D::onDisable() {
  if (!body_) return;
  auto& w = engine().subsystem<PhysicsWorld2D>();
  // detach() erases from colliders_, so the loops run over a copy. Fixtures go before the body,
  // since DestroyBody() would free them and leave fixture_ dangling. body_ is null before the
  // colliders attach again, so attach() passes this body over.
  auto list = colliders_;
  for (Collider2D* c : list) c->detach();
  w.box2d().DestroyBody(body_);
  body_ = nullptr;
  std::erase(w.bodies_, this);
  for (Collider2D* c : list)
    if (c->isActiveAndEnabled()) c->attach();
}

// ---- Colliders ---------------------------------------------------------------------------------

Collider2D::Collider2D() = default;
Collider2D::~Collider2D() { assert(!fixture_); }

void Collider2D::attach() {
  auto& w = engine().subsystem<PhysicsWorld2D>();
  RigidBody2D* rb = nullptr;
  for (Node* n = &node(); n && !rb; n = n->parent())
    for (RigidBody2D* b : n->getComponents<RigidBody2D>())
      if (b->isActiveAndEnabled() && b->body_) {
        rb = b;
        break;
      }
  Vector3 p = node().position();
  builtKey_ = shapeKey();
  if (rb) {
    Node& bn = rb->node();
    // Position in the body's own frame: with the body at (2, 0) turned by 90 degrees, a collider
    // at (2, 1) gets (1, 0).
    Vector3 rel = bn.rotation().inverse() * (p - bn.position());
    body_ = rb;
    rb->colliders_.push_back(this);
    // The density is shared by all the body's fixtures: mass 6 over areas 1 and 2 gives density 2,
    // so they weigh 2 and 4. This collider is already in the list and counts. The lower bound on
    // area avoids division by zero.
    float area = 0;
    for (Collider2D* c : rb->colliders_) area += c->area();
    fixture_ =
        addFixture(*rb->body_, rel.xy(), angleOf(node()) - angleOf(bn), rb->mass / std::max(area, 1e-6f));
    // Keep the total mass as set while colliders come and go.
    for (b2Fixture* f = rb->body_->GetFixtureList(); f; f = f->GetNext())
      f->SetDensity(rb->mass / std::max(area, 1e-6f));
    // SetDensity() alone does not change a body's mass; Box2D recomputes it here.
    rb->body_->ResetMassData();
    return;
  }
  b2BodyDef def;
  def.type = b2_staticBody;
  def.position = {p.x, p.y};
  def.angle = angleOf(node());
  ownBody_ = w.box2d().CreateBody(&def);
  // The static body already has the collider's pose, so the relative pose is zero, and it needs no
  // density.
  fixture_ = addFixture(*ownBody_, {}, 0, 0);
}

// Does nothing when there is no fixture, so callers need not check. Destroying an own body frees
// its fixture too. The pointers are cleared last because destroying a touching fixture calls
// record(), which still reads this collider.
void Collider2D::detach() {
  if (!fixture_) return;
  auto& w = engine().subsystem<PhysicsWorld2D>();
  if (ownBody_) {
    w.box2d().DestroyBody(ownBody_);
    ownBody_ = nullptr;
  } else if (body_) {
    body_->body_->DestroyFixture(fixture_);
    std::erase(body_->colliders_, this);
  }
  fixture_ = nullptr;
  body_ = nullptr;
}

void Collider2D::onEnable() {
  engine().subsystem<PhysicsWorld2D>().colliders_.push_back(this);
  attach();
}

void Collider2D::onDisable() {
  detach();
  std::erase(engine().subsystem<PhysicsWorld2D>().colliders_, this);
}

// Holds the values a fixture is built from, which physicsStep() compares with builtKey_. A new
// field that affects the fixture has to be added here or in the override, or edits to it go
// unnoticed.
std::vector<float> Collider2D::shapeKey() const {
  return {offset.x, offset.y, isTrigger ? 1.0f : 0.0f, friction, bounciness};
}

std::vector<float> BoxCollider2D::shapeKey() const {
  auto k = Collider2D::shapeKey();
  k.insert(k.end(), {size.x, size.y});
  return k;
}

std::vector<float> CircleCollider2D::shapeKey() const {
  auto k = Collider2D::shapeKey();
  k.push_back(radius);
  return k;
}

static b2FixtureDef fixtureDef(const Collider2D& c, const b2Shape& s, float density) {
  b2FixtureDef d;
  // Only a pointer is kept, so the shape must live until CreateFixture(), which makes its own
  // copy.
  d.shape = &s;
  d.density = density;
  d.friction = c.friction;
  d.restitution = c.bounciness;
  d.isSensor = c.isTrigger;
  d.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  return d;
}

b2Fixture* BoxCollider2D::addFixture(b2Body& b, Vector2 relPos, float relAngle, float density) const {
  b2PolygonShape s;
  // Negative sizes count as positive, and each half extent is at least 0.005: size (2, 0) gives
  // (1, 0.005), so the polygon never collapses to a line.
  Vector2 half{std::max(std::fabs(size.x) * 0.5f, 0.005f), std::max(std::fabs(size.y) * 0.5f, 0.005f)};
  Vector2 c = relPos + offset;
  s.SetAsBox(half.x, half.y, {c.x, c.y}, relAngle);
  b2FixtureDef d = fixtureDef(*this, s, density);
  return b.CreateFixture(&d);
}

b2Fixture* CircleCollider2D::addFixture(b2Body& b, Vector2 relPos, float, float density) const {
  b2CircleShape s;
  // A zero or negative radius becomes 0.005.
  s.m_radius = std::max(radius, 0.005f);
  Vector2 c = relPos + offset;
  s.m_p = {c.x, c.y};
  b2FixtureDef d = fixtureDef(*this, s, density);
  return b.CreateFixture(&d);
}

}  // namespace ra
