// An engine with physics and small enemies built in code: a root body tagged "Enemy" with a brain
// and a grabbable, a visible body holding two muscles (and one node without a body listed as a
// muscle), an animated target per muscle, face pieces, an attached point, an optional gun and
// recording feedback players. Gravity is off so that velocity changes read exactly.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyRagdollCollisions.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/ragdoll/Puppet.h"
#include "rope/Draggable.h"

namespace ra::test {

constexpr float kFrame = 1 / 60.0f;

/// A feedback player that only records where and how hard it was played.
class RecordingFeedback : public FeedbackPlayerBase {
 public:
  using FeedbackPlayerBase::Play;
  std::vector<std::pair<Vector3, float>> plays;
  std::function<void()> onPlay;
  void Play(Vector3 position, float intensity) override {
    plays.emplace_back(position, intensity);
    if (onPlay) onPlay();
  }
  void Stop() override {}
  void Initialization() override {}
};

struct FacePieces {
  Node* eyes = nullptr;
  Node* mouth = nullptr;
  bool shown() const { return eyes->activeSelf() && mouth->activeSelf(); }
  bool hidden() const { return !eyes->activeSelf() && !mouth->activeSelf(); }
};

struct EnemyRig {
  Node* root = nullptr;
  EnemyBrain* brain = nullptr;
  RigidBody* body = nullptr;
  BoxCollider* collider = nullptr;
  Puppet* puppet = nullptr;
  Node* meshHolder = nullptr;
  Node* attached = nullptr;
  std::vector<Node*> limbs;  ///< the muscles with bodies
  Node* boneless = nullptr;  ///< listed as a muscle, no body
  Tesk_FaceController* face = nullptr;
  FacePieces normal, happy, dead;
  RigidBody* gun = nullptr;
  RecordingFeedback* hit = nullptr;
  RecordingFeedback* death = nullptr;

  RigidBody* limbBody(int i) const { return limbs[size_t(i)]->getComponent<RigidBody>(); }
};

class EnemyTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.subsystem<PhysicsWorld>();
  Ref<RigidBody> thrown_;

  void SetUp() override {
    PhysicsSettings s = world.settings();
    s.gravity = Vector3{};
    world.setSettings(s);
  }

  /// A width-fitting main camera 10 units in front of the plane z = 0 that supports 9:21 to 3:4: at
  /// depth 10 it shows x within +-2.62 at every shape, and y within +-3.50 (the 3:4 view).
  Camera& addPlayAreaCamera() {
    engine.subsystem<CameraSystem>().setScreenSize(1080, 1920);
    Node& cam = engine.createNode("Main Camera");
    cam.tag = Camera::kMainTag;
    cam.setPosition({0, 0, -10});
    Camera& c = cam.addComponent<Camera>();
    c.fieldOfView = 50;
    c.fitWidth = true;
    c.minAspect = 9.0f / 21;
    c.maxAspect = 0.75f;
    return c;
  }

  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(kFrame);
  }
  /// One frame of exactly one physics step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }

  static RigidBody& body(Node& n, float mass) {
    auto& b = n.addComponent<RigidBody>();
    b.setMass(mass);
    b.setUseGravity(false);
    return b;
  }

  static FacePieces pieces(Node& face, const std::string& mood, bool active) {
    FacePieces p{&face.createChild(mood + "Eyes", active), &face.createChild(mood + "Mouth", active)};
    return p;
  }

  /// An enemy under parent (or at the scene root) standing at `at`. The root is built inactive and
  /// activated at the end, as a scene load does; the brain's start runs at the next frame.
  EnemyRig enemy(Node* parent, Vector3 at, bool withGun = false, bool activate = true) {
    EnemyRig e;
    e.root = parent ? &parent->createChild("Enemy", false) : &engine.createNode("Enemy", nullptr, false);
    Node& r = *e.root;
    r.tag = "Enemy";
    r.setPosition(at);
    e.collider = &r.addComponent<BoxCollider>();
    e.collider->setSize({0.6f, 0.2f, 0.6f});
    e.collider->setCenter({0, 0.1f, 0});
    e.body = &body(r, 5);
    e.body->setConstraints(FreezeRotation);
    r.addComponent<Draggable>();

    Node& skeleton = r.createChild("Skeleton");
    e.meshHolder = &r.createChild("Ragdoll");
    e.puppet = &e.meshHolder->addComponent<Puppet>();
    const char* names[] = {"Pelvis", "Head"};
    float heights[] = {1.0f, 1.8f};
    for (int i = 0; i < 2; ++i) {
      Node& limb = e.meshHolder->createChild(names[i]);
      limb.setLocalPosition({0, heights[i], 0});
      limb.addComponent<SphereCollider>().setRadius(0.2f);
      body(limb, 1);
      Node& target = skeleton.createChild(names[i]);
      target.setLocalPosition({0, heights[i], 0});
      Muscle m;
      m.name = names[i];
      m.node = &limb;
      m.target = &target;
      e.puppet->muscles.push_back(m);
      e.limbs.push_back(&limb);
    }
    e.boneless = &e.meshHolder->createChild("Marker");
    Muscle marker;
    marker.name = "Marker";
    marker.node = e.boneless;
    marker.target = &skeleton;
    e.puppet->muscles.push_back(marker);

    Node& faceNode = e.limbs[1]->createChild("Face");
    e.face = &faceNode.addComponent<Tesk_FaceController>();
    e.normal = pieces(faceNode, "Normal", true);
    e.happy = pieces(faceNode, "Happy", false);
    e.dead = pieces(faceNode, "Dead", false);
    e.face->allExpressions = {{FaceExpressions::Normal, e.normal.eyes, e.normal.mouth},
                              {FaceExpressions::Happy, e.happy.eyes, e.happy.mouth},
                              {FaceExpressions::Dead, e.dead.eyes, e.dead.mouth}};
    e.attached = &r.createChild("AttachedPoint");

    e.hit = &r.createChild("HitFB").addComponent<RecordingFeedback>();
    e.death = &r.createChild("DeathFB").addComponent<RecordingFeedback>();

    e.brain = &r.addComponent<EnemyBrain>();
    EnemyBrain& b = *e.brain;
    b.pm = e.puppet;
    b.faceController = e.face;
    b.collisionFB = e.hit;
    b.deathFB = e.death;
    b.MinWeight = 0.1f;
    b.MaxWeight = 0.9f;
    b.maxDamage = 10;
    b.attachedPoint = e.attached;
    b.meshHolder = e.meshHolder;
    if (withGun) {
      Node& g = e.meshHolder->createChild("Gun", false);
      g.setLocalPosition({1.5f, 1.2f, 0});
      g.addComponent<BoxCollider>().setSize({0.1f, 0.1f, 0.4f});
      e.gun = &body(g, 0.5f);
      b.hasGun = true;
      b.gun = e.gun;
    }
    if (activate) r.setActive(true);
    return e;
  }

  /// A contact with a body (a thrown prop far away), as the physics layer would deliver it:
  /// relative speed along x, one point. A body's touch brings a standing enemy into play.
  ContactInfo contact(float speed, Vector3 point = {0, 0.5f, 0}, Collider* other = nullptr) {
    ContactInfo c = levelContact(speed, point, other);
    if (!thrown_) {
      Node& n = engine.createNode("Thrown");
      n.setPosition({100, 0, 0});
      thrown_ = &body(n, 1);
    }
    c.rigidbody = thrown_;
    return c;
  }
  /// The same from the static level (no body), as when an enemy settles onto the ground.
  static ContactInfo levelContact(float speed, Vector3 point = {0, 0.5f, 0}, Collider* other = nullptr) {
    ContactInfo c;
    c.collider = other;
    c.relativeVelocity = {speed, 0, 0};
    ContactPoint p;
    p.point = point;
    p.normal = {-1, 0, 0};
    c.contacts.push_back(p);
    return c;
  }
};

/// Calls a function for every log line whose message contains a text, while alive.
class LogWatch {
 public:
  LogWatch(std::string text, std::function<void()> fn) {
    id_ = Log::addListener(
        [text = std::move(text), fn = std::move(fn)](const std::string& m, const std::string&, LogKind) {
          if (m.find(text) != std::string::npos) fn();
        });
  }
  ~LogWatch() { Log::removeListener(id_); }
  LogWatch(const LogWatch&) = delete;
  LogWatch& operator=(const LogWatch&) = delete;

 private:
  int id_;
};

}  // namespace ra::test
