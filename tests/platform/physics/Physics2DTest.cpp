/*
 * Drops a ball through a trigger zone onto the ground and checks which callbacks reach each side,
 * and in what order. Recorder2D turns the callbacks into strings naming the other node, so a whole
 * run can be compared as one list.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Physics2D.h"

namespace ra::test {

namespace {
class Recorder2D : public Component {
 public:
  std::vector<std::string> log;
  Vector2 relativeVelocity;
  void onContactBegin2D(const Contact2D& c) override {
    log.push_back("begin " + c.collider->node().name);
    // Overwritten at each contact begin, so it holds the latest impact.
    relativeVelocity = c.relativeVelocity;
    EXPECT_FALSE(c.contacts.empty());
  }
  void onContactEnd2D(const Contact2D& c) override { log.push_back("end " + c.collider->node().name); }
  void onTriggerEnter2D(Collider2D& c) override { log.push_back("enter " + c.node().name); }
  void onTriggerExit2D(Collider2D& c) override { log.push_back("exit " + c.node().name); }
};
}  // namespace

TEST(Physics2D, ContactAndTriggerRelays) {
  Engine engine;
  Node& ground = engine.createNode("Ground");
  ground.setPosition({0, -0.5f, 0});
  ground.addComponent<BoxCollider2D>().size = {20, 1};
  // The ground has no RigidBody2D, yet it must be told of the contact too.
  auto& groundLog = ground.addComponent<Recorder2D>();
  Node& zone = engine.createNode("Zone");
  zone.setPosition({0, 3, 0});
  auto& zc = zone.addComponent<BoxCollider2D>();
  zc.isTrigger = true;
  Node& ball = engine.createNode("Ball");
  ball.setPosition({0, 5, 0});
  ball.addComponent<CircleCollider2D>().radius = 0.5f;
  ball.addComponent<RigidBody2D>();
  auto& ballLog = ball.addComponent<Recorder2D>();
  for (int i = 0; i < 100; ++i) engine.frame(0.02f);
  std::vector<std::string> expected{"enter Zone", "exit Zone", "begin Ground"};
  EXPECT_EQ(ballLog.log, expected);
  EXPECT_EQ(groundLog.log, std::vector<std::string>{"begin Ball"});
  // The ball's centre falls from y = 5 to 0.5, so it arrives moving down fast.
  EXPECT_LT(ballLog.relativeVelocity.y, -5);
  EXPECT_NEAR(ball.position().y, 0.5f, 0.05f);
  // Deactivating a touching body must still end the contact for the other side, here by the next
  // frame.
  ball.setActive(false);
  engine.frame(0.02f);
  EXPECT_EQ(groundLog.log.back(), "end Ball");
}

}  // namespace ra::test
