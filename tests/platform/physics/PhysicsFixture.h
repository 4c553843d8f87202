// Small scene builders shared by the physics tests.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"

namespace ra::test {

class PhysicsTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.subsystem<PhysicsWorld>();

  /// One engine frame of exactly one fixed step.
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) engine.frame(engine.time().fixedDeltaTime);
  }
  /// A static box floor whose top face is at y = top.
  Node& floor(float top = 0) {
    Node& n = engine.createNode("Floor");
    n.setPosition({0, top - 0.5f, 0});
    n.addComponent<BoxCollider>().setSize({40, 1, 40});
    return n;
  }
  /// A dynamic (or kinematic) box body of size s at p.
  Node& box(std::string name, Vector3 p, float mass = 1, Vector3 s = Vector3::one(), Node* parent = nullptr) {
    Node& n = engine.createNode(std::move(name), parent);
    n.setPosition(p);
    n.addComponent<BoxCollider>().setSize(s);
    n.addComponent<RigidBody>().setMass(mass);
    return n;
  }
  Node& sphere(std::string name, Vector3 p, float r, bool trigger = false) {
    Node& n = engine.createNode(std::move(name));
    n.setPosition(p);
    auto& c = n.addComponent<SphereCollider>();
    c.setRadius(r);
    c.setTrigger(trigger);
    return n;
  }
};

/// Records the contact and trigger notifications its node receives.
class Recorder : public Component {
 public:
  struct Entry {
    std::string what;
    std::string other;
    Vector3 relativeVelocity;
    size_t points = 0;
  };
  std::vector<Entry> log;
  int count(const std::string& what) const {
    int n = 0;
    for (auto& e : log) n += e.what == what;
    return n;
  }
  void onContactBegin(const ContactInfo& c) override { add("begin", c); }
  void onContactEnd(const ContactInfo& c) override { add("end", c); }
  void onTriggerEnter(Collider& c) override { log.push_back({"enter", c.node().name, {}, 0}); }
  void onTriggerExit(Collider& c) override { log.push_back({"exit", c.node().name, {}, 0}); }

 private:
  void add(const char* what, const ContactInfo& c) {
    log.push_back(
        {what, c.collider ? c.collider->node().name : "<gone>", c.relativeVelocity, c.contacts.size()});
  }
};

}  // namespace ra::test
