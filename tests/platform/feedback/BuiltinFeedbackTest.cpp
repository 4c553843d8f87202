/*
 * Plays the floating text, punch and particles feedbacks on a bare engine and checks what they do
 * to nodes. A test adds a feedback to the fixture's player, sets its fields, calls Play with a
 * position and an intensity, and then steps the engine by hand, so time moves only by what frame()
 * is given. Floating texts are borrowed from the object pool and go back when their lifetime ends
 * or the player stops; a punch changes a node's transform and must restore it.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FloatingText.h"
#include "platform/feedback/PunchFeedback.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ui/TextElement.h"

namespace ra {
namespace {

constexpr float kDt = 0.1f;

// The engine has to stay the first member, since pool and player are initialised from it in
// declaration order.
struct BuiltinFixture : ::testing::Test {
  Engine engine;
  ObjectPool& pool = engine.subsystem<ObjectPool>();
  FeedbackPlayer& player = engine.createNode("FB_SmallText").addComponent<FeedbackPlayer>();
  // Gives null for no text and for several alike, so a non-null result also proves that there is
  // exactly one.
  Node* onlyText() {
    auto texts = engine.findAll<TextElement>();
    return texts.size() == 1 ? &texts[0]->node() : nullptr;
  }
};

TEST_F(BuiltinFixture, FloatingTextRisesFadesAndReturnsToThePool) {
  auto& ft = player.addFeedback(std::make_unique<FloatingTextFeedback>());
  ft.Lifetime = 1;
  ft.MoveDistance = 2;
  ft.Value = "+1";
  player.Play({1, 2, 3}, 1);
  // The running text must keep "+1"; the new value shows only at the next play, checked at the
  // end.
  ft.Value = "changed after the play";
  Node* text = onlyText();
  ASSERT_TRUE(text);
  auto* te = text->getComponent<TextElement>();
  EXPECT_EQ(te->text, "+1");
  EXPECT_EQ(text->position(), (Vector3{1, 2, 3}));
  EXPECT_FLOAT_EQ(te->color.a, 1);
  float lastY = 2, lastAlpha = 1;
  // Nine frames of 0.1 make 0.9 of the lifetime of 1, so the text must still be out. It has then
  // risen 0.9 * 2 = 1.8 from y = 2, which gives the 3.8 below.
  for (int i = 0; i < 9; ++i) {
    engine.frame(kDt);
    ASSERT_TRUE(pool.isSpawned(*text));
    EXPECT_GT(text->position().y, lastY);
    EXPECT_LT(te->color.a, lastAlpha);
    lastY = text->position().y;
    lastAlpha = te->color.a;
  }
  EXPECT_NEAR(text->position().y, 3.8f, 1e-3f);
  // The tenth frame completes the lifetime and sends the text back.
  engine.frame(kDt);
  EXPECT_FALSE(pool.isSpawned(*text));
  EXPECT_EQ(pool.availableCount("<floating text>"), 1u);
  // The next play reuses the same text node.
  player.Play({0, 0, 0}, 1);
  EXPECT_TRUE(pool.isSpawned(*text));
  EXPECT_EQ(te->text, "changed after the play");
}

TEST_F(BuiltinFixture, ForcedColourFollowsTheGradientAtATargetTransform) {
  auto& ft = player.addFeedback(std::make_unique<FloatingTextFeedback>());
  Node& anchor = engine.createNode("BigTextPos");
  // Differs from the play position {5, 5, 5}, so the text's place shows which of the two was used.
  anchor.setPosition({0, 9, 0});
  ft.PositionMode = FloatingTextPosition::TargetTransform;
  ft.TargetTransform = &anchor;
  ft.ForceColor = true;
  // Holds alpha at 1; a fading text could not equal plain blue after a frame.
  ft.AlphaCurve = Curve::constant(1);
  // Blue at both ends makes the expected colour the same at whatever time it is sampled.
  ft.AnimateColorGradient = Gradient::twoColor(Color::blue(), Color::blue());
  ft.Lifetime = 1;
  player.Play({5, 5, 5}, 1);
  Node* text = onlyText();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->position(), (Vector3{0, 9, 0}));
  engine.frame(kDt);
  EXPECT_EQ(text->getComponent<TextElement>()->color, Color::blue());
}

TEST_F(BuiltinFixture, StoppingThePlayerReturnsItsTextsAtOnce) {
  auto& ft = player.addFeedback(std::make_unique<FloatingTextFeedback>());
  // No frame runs in this test, so only Stop() can bring the texts back.
  ft.Lifetime = 5;
  player.Play({}, 1);
  player.Play({}, 1);
  EXPECT_EQ(engine.findAll<TextElement>().size(), 2u);
  player.Stop();
  EXPECT_EQ(engine.findAll<TextElement>().size(), 0u);
  EXPECT_EQ(pool.availableCount("<floating text>"), 2u);
}

TEST_F(BuiltinFixture, RepeatedPunchesRestartFromTheRestScale) {
  Node& counter = engine.createNode("CoinCounter");
  auto& punch = player.addFeedback(std::make_unique<PunchFeedback>());
  punch.Target = &counter;
  punch.Punch = {0.5f, 0.5f, 0.5f};
  punch.Duration = 1;
  // Plays come 0.1 apart while a punch lasts 1, so each interrupts the one before. If a new punch
  // took the current, displaced scale as its rest, the error would pile up and Stop() would not
  // land exactly on one.
  for (int i = 0; i < 5; ++i) {
    player.Play({}, 1);
    engine.frame(kDt);
    EXPECT_NE(counter.localScale(), Vector3::one());
  }
  player.Stop();
  EXPECT_EQ(counter.localScale(), Vector3::one());
  player.Play({}, 1);
  // 15 * 0.1 = 1.5, well past the duration of 1, so this punch ends by itself.
  for (int i = 0; i < 15; ++i) engine.frame(kDt);
  EXPECT_EQ(counter.localScale(), Vector3::one());
}

TEST_F(BuiltinFixture, PunchPositionWithoutTargetMovesThePlayersNode) {
  auto& punch = player.addFeedback(std::make_unique<PunchFeedback>());
  punch.Property = PunchProperty::Position;
  punch.Punch = {1, 0, 0};
  player.Play({}, 2);
  // A short step catches the punch while it is still displaced; the absolute value allows a swing
  // to either side.
  engine.frame(0.02f);
  EXPECT_GT(std::abs(player.node().localPosition().x), 0.0f);
  for (int i = 0; i < 10; ++i) engine.frame(kDt);
  EXPECT_EQ(player.node().localPosition(), Vector3::zero());
}

}  // namespace
}  // namespace ra

#include "platform/feedback/ParticlesFeedback.h"
#include "platform/particles/ParticleSystem.h"

namespace ra {
namespace {

TEST_F(BuiltinFixture, ParticlesFeedbackPlaysAtThePlayPosition) {
  // The feedback is given no particle system; the one on this child of the player's node is what
  // plays.
  Node& burst = player.node().createChild("Burst");
  auto& ps = burst.addComponent<ParticleSystem>();
  // Stopped beforehand, so that isPlaying() below can only be the work of Play().
  ps.stop(true, true);
  auto& f = player.addFeedback(std::make_unique<ParticlesFeedback>());
  f.MoveToPosition = true;
  player.Play({4, 0, 0}, 1);
  EXPECT_TRUE(ps.isPlaying());
  EXPECT_EQ(burst.position(), (Vector3{4, 0, 0}));
  player.Stop();
  engine.frame(10);  // long enough for live particles to die out
  engine.frame(10);
  EXPECT_FALSE(ps.isPlaying());
}

}  // namespace
}  // namespace ra
