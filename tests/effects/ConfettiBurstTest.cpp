// Confetti over a panel: each showing bursts the same pieces the same way (up first, then down),
// and they hide once their lifetime is over, ready for the next showing.
#include <gtest/gtest.h>

#include <vector>

#include "effects/ConfettiBurst.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ra {
namespace {

constexpr float kFrame = 1 / 60.0f;

struct ConfettiTest : ::testing::Test {
  Engine engine;
  Node* panel = nullptr;
  ConfettiBurst* burst = nullptr;
  std::vector<UIRect*> pieces;
  void SetUp() override {
    Node& canvas = engine.createNode("Canvas");
    canvas.addComponent<Canvas>();
    // The panel starts inactive, so the pieces and the burst are in place before its first
    // activation; show() is what switches it on.
    panel = &canvas.createChild("Confetti", false);
    panel->addComponent<UIRect>();
    for (int i = 0; i < 5; ++i) pieces.push_back(&panel->createChild("Piece").addComponent<UIRect>());
    burst = &panel->addComponent<ConfettiBurst>();
  }
  // Positions come back in the order of pieces, so two results compare piece by piece. The panel
  // is left active: switch it off before the next call, or setActive(true) starts no new showing.
  std::vector<Vector2> show(int frames) {
    panel->setActive(true);
    for (int i = 0; i < frames; ++i) engine.frame(kFrame);
    std::vector<Vector2> at;
    for (UIRect* p : pieces) at.push_back(p->anchoredPosition());
    return at;
  }
};

TEST_F(ConfettiTest, EveryShowingBurstsTheSameWayUpThenDown) {
  const std::vector<Vector2> first = show(10);
  for (Vector2 p : first) EXPECT_GT(p.y, 50) << "the pieces leave upward";
  // With the 10 frames of show() this makes 70, about 1.17 s after the burst.
  for (int i = 0; i < 60; ++i) engine.frame(kFrame);
  EXPECT_LT(pieces[0]->anchoredPosition().y, first[0].y) << "and fall";
  panel->setActive(false);
  EXPECT_EQ(show(10), first);
}

TEST_F(ConfettiTest, PiecesHideAfterTheirLifetimeAndComeBackAtTheNextShowing) {
  burst->Lifetime = 0.5f;
  // 40 frames are about 0.67 s, past the 0.5 s lifetime set above.
  show(40);
  for (UIRect* p : pieces) EXPECT_FALSE(p->node().activeSelf());
  panel->setActive(false);
  show(1);
  for (UIRect* p : pieces) EXPECT_TRUE(p->node().activeSelf());
}

}  // namespace
}  // namespace ra
