/*
 * Exercises the tween manager and its tweens: values, timing, loops, handles, callbacks and
 * lifetime. A test starts a tween, shapes it through chained setters, advances time and then reads
 * the target. Most tests call the manager's update directly with chosen time steps; the time scale
 * test runs engine frames. Handles let a test ask about a tween after the manager has dropped it.
 * Several tests start or kill tweens from callbacks, where the state of the running update
 * matters.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/tween/TweenKinds.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UISystem.h"
#include "support/ExpectNear.h"

namespace ra {
namespace {

struct TweenFixture : ::testing::Test {
  Engine engine;
  // The engine must be declared first, since this reference and the node both come from it.
  Tweens& tweens = engine.subsystem<Tweens>();
  Node& node = engine.createNode("N");
  void step(float dt, int times = 1) {
    // Both time arguments get the same dt, so scaled and unscaled tweens advance alike.
    for (int i = 0; i < times; ++i) tweens.update(dt, dt);
  }
};

TEST_F(TweenFixture, EachKindReachesItsEndAtItsDuration) {
  Node& canvasNode = engine.createNode("Canvas");
  engine.subsystem<UISystem>().setScreenSize(1080, 1920);
  canvasNode.addComponent<Canvas>();
  Node& imgNode = canvasNode.createChild("Img");
  UIRect& rect = imgNode.addComponent<UIRect>();
  Image& img = imgNode.addComponent<Image>();
  TextElement& text = canvasNode.createChild("Txt").addComponent<TextElement>();
  float number = 2;

  struct Kind {
    const char* name;
    // The lambdas stored here spell out -> Tween& because a deduced return type would drop the
    // reference.
    std::function<Tween&()> start;
    std::function<bool()> atEnd;
  } kinds[] = {
      {"move",
       [&]() -> Tween& {
         return tweens.move(node, {1, 2, 3}, 1);
       },
       [&] { return node.position() == Vector3(1, 2, 3); }},
      {"moveLocal",
       [&]() -> Tween& {
         return tweens.moveLocal(node, {-1, 0, 4}, 1);
       },
       [&] { return node.localPosition() == Vector3(-1, 0, 4); }},
      {"moveAnchored",
       [&]() -> Tween& {
         return tweens.moveAnchored(rect, {30, -40}, 1);
       },
       [&] {
         // Compared by distance with a small tolerance, unlike the kinds that are expected to hit
         // their end exactly.
         return Vector2::distance(rect.anchoredPosition(), {30, -40}) < 1e-3f;
       }},
      {"scale",
       [&]() -> Tween& {
         return tweens.scale(node, {2, 2, 2}, 1);
       },
       [&] { return node.localScale() == Vector3(2, 2, 2); }},
      {"rotate",
       [&]() -> Tween& {
         // The end is judged by the angle between rotations, because a quaternion and its negation
         // describe the same rotation.
         return tweens.rotate(node, {0, 0, 90}, 1);
       },
       [&] { return Quaternion::angle(node.rotation(), Quaternion::euler(0, 0, 90)) < 0.01f; }},
      {"fade", [&]() -> Tween& { return tweens.fade(img, 0.25f, 1); }, [&] { return img.color.a == 0.25f; }},
      {"fade text", [&]() -> Tween& { return tweens.fade(text, 0, 1); }, [&] { return text.color.a == 0; }},
      {"color", [&]() -> Tween& { return tweens.color(img, Color(1, 0, 0, 0.5f), 1); },
       [&] { return img.color == Color(1, 0, 0, 0.5f); }},
      {"number",
       [&]() -> Tween& { return tweens.number([&] { return number; }, [&](float v) { number = v; }, 8, 1); },
       [&] { return number == 8; }},
  };
  for (auto& k : kinds) {
    // None of these is at its end halfway: Linear gives 0.5, OutBack has overshot to about 1.088,
    // and InBounce is at about 0.234. That keeps the "ended early" check meaningful for all three.
    for (Ease e : {Ease::Linear, Ease::OutBack, Ease::InBounce}) {
      // The previous run left its target at the end value. Without this reset the next tween would
      // start at its goal and the halfway check would fail.
      node.setPosition({});
      node.setLocalScale(Vector3::one());
      node.setRotation({});
      img.color = Color::white();
      text.color = Color::white();
      rect.setAnchoredPosition({});
      number = 2;
      // Taken right after the start, because the finished tween is removed and a plain reference
      // to it could not be checked later.
      TweenHandle h = tweens.handle(k.start().setEase(e));
      step(0.5f);
      EXPECT_FALSE(k.atEnd()) << k.name << " ended early";
      // 0.5 + 2 * 0.25 is exactly 1 in binary, so the last step lands on the duration without
      // rounding.
      step(0.25f, 2);
      EXPECT_TRUE(k.atEnd()) << k.name << " with ease " << int(e);
      EXPECT_FALSE(h) << k.name << " was not removed";
    }
  }
}

TEST_F(TweenFixture, EaseShapesTheWay) {
  // Half the time squared is a quarter of the way: 2.5 of 10.
  tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::InQuad);
  step(0.5f);
  EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-4f);
  Curve c({{0, 0, 0, 0}, {0.5f, 0.9f, 0, 0}, {1, 1, 0, 0}});
  // The first tween is only half done and would keep writing the same position.
  tweens.killAll();
  // Starting from the 2.5 left behind would give 2.5 + 0.9 * 7.5 = 9.25 instead of 9.
  node.setLocalPosition({});
  tweens.moveLocal(node, {10, 0, 0}, 1).setEase(c);
  step(0.5f);
  EXPECT_NEAR(node.localPosition().x, 9, 1e-4f);
}

TEST_F(TweenFixture, RelativeMoveCountsFromTheStart) {
  node.setLocalPosition({5, 5, 0});
  // The end is an offset from the start: y goes from 5 to 5 + 120 = 125 and x stays 5. As an
  // absolute target it would end at {0, 120, 0}.
  tweens.moveLocal(node, {0, 120, 0}, 1).setRelative().setEase(Ease::Linear);
  step(1);
  expectNear(node.localPosition(), {5, 125, 0}, 1e-4f);
}

TEST_F(TweenFixture, RotationTakesTheShortestWay) {
  node.setEulerAngles({0, 0, 350});
  tweens.rotate(node, {0, 0, 10}, 1).setEase(Ease::Linear);
  // From 350 to 10 is 20 degrees across zero, so halfway is 0; the long way round would pass 180.
  step(0.5f);
  EXPECT_NEAR(Quaternion::angle(node.rotation(), Quaternion::euler(0, 0, 0)), 0, 0.05f);
}

TEST_F(TweenFixture, PunchSwingsAndReturnsToTheStart) {
  node.setLocalScale({1, 1, 1});
  bool moved = false;
  tweens.punchScale(node, {0.1f, 0.1f, 0.1f}, 0.2f, 10, 0.6f).onUpdate([&] {
    // Start and end scale are equal, so this flag is the proof that anything moved in between.
    moved = moved || node.localScale() != Vector3::one();
  });
  // Twelve steps add up to the 0.2 s duration only within rounding; the thirteenth makes sure it
  // has passed.
  for (int i = 0; i < 13; ++i) step(1 / 60.0f);
  EXPECT_TRUE(moved);
  EXPECT_EQ(node.localScale(), Vector3::one());
  EXPECT_EQ(tweens.count(), 0);
  node.setLocalPosition({3, 0, 0});
  tweens.punchPosition(node, {0, 1, 0}, 0.5f, 2, 1);
  step(0.1f);
  EXPECT_GT(node.localPosition().y, 0.1f);
  step(0.4f);
  // The punch returns to where the node stood when it began, not to the origin.
  EXPECT_EQ(node.localPosition(), Vector3(3, 0, 0));
}

TEST_F(TweenFixture, DelayWaitsAndNegativeDelayIsNone) {
  tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear).setDelay(0.5f);
  step(0.4f);
  // 0.4 s is still inside the 0.5 s delay, so nothing has been written.
  EXPECT_EQ(node.localPosition().x, 0);
  step(0.2f);  // 0.1 s into the motion
  EXPECT_NEAR(node.localPosition().x, 1, 1e-4f);
  Node& other = engine.createNode("O");
  // If the negative delay counted as a head start, x would be 7 after 0.5 s; 5 shows that it is
  // treated as no delay.
  tweens.moveLocal(other, {10, 0, 0}, 1).setEase(Ease::Linear).setDelay(-0.2f);
  step(0.5f);
  EXPECT_NEAR(other.localPosition().x, 5, 1e-4f);
}

TEST_F(TweenFixture, PauseAndPlay) {
  Tween& t = tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear);
  TweenHandle h = tweens.handle(t);
  step(0.25f);
  h.pause();
  step(0.5f);
  EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-4f);
  // Time spent paused is not made up: 0.25 s before and 0.25 s after the pause make half the way.
  h.togglePause();
  step(0.25f);
  EXPECT_NEAR(node.localPosition().x, 5, 1e-4f);
}

TEST_F(TweenFixture, RestartIncludesTheDelay) {
  int completed = 0;
  TweenHandle h = tweens.handle(tweens.moveLocal(node, {10, 0, 0}, 1)
                                    .setEase(Ease::Linear)
                                    .setDelay(0.5f)
                                    .setAutoKill(false)
                                    .onComplete([&] { ++completed; }));
  // Delay and motion together: 0.5 + 1 s.
  step(1.5f);
  EXPECT_EQ(completed, 1);
  EXPECT_TRUE(h);  // kept for replay
  h.restart();
  EXPECT_EQ(node.localPosition().x, 0);  // back at the start at once
  step(0.4f);
  EXPECT_EQ(node.localPosition().x, 0);  // still inside the delay
  // 0.75 s since the restart, less the 0.5 s delay, leaves 0.25 s of motion.
  step(0.35f);
  EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-4f);
  step(1);
  EXPECT_EQ(completed, 2);
  // Passing false skips the delay, so 0.5 s gives x = 5 at once instead of 0.
  h.restart(false);
  step(0.5f);
  EXPECT_NEAR(node.localPosition().x, 5, 1e-4f);
}

TEST_F(TweenFixture, KillWithoutCompletingLeavesTheValue) {
  int completed = 0;
  tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear).onComplete([&] { ++completed; });
  step(0.3f);
  // The result is the number of tweens killed. The later step would carry the move to 10 if it
  // were still alive.
  EXPECT_EQ(tweens.kill(node), 1);
  step(1);
  EXPECT_NEAR(node.localPosition().x, 3, 1e-4f);
  EXPECT_EQ(completed, 0);
  tweens.moveLocal(node, {10, 0, 0}, 1).onComplete([&] { ++completed; });
  step(0.3f);
  // With true, the kill first writes the end value and fires onComplete, with no update needed.
  // The count of 1 comes from this second tween alone.
  tweens.kill(node, true);
  EXPECT_EQ(node.localPosition().x, 10);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, KillingANodeIncludesItsGraphicsTweens) {
  Image& img = node.addComponent<Image>();
  // This tween targets the image, not the node, yet killing by node has to find it as well, hence
  // a count of 2.
  tweens.fade(img, 0, 1);
  tweens.scale(node, {2, 2, 2}, 1);
  EXPECT_EQ(tweens.kill(node), 2);
  EXPECT_EQ(tweens.count(), 0);
}

TEST_F(TweenFixture, KillAll) {
  Node& other = engine.createNode("O");
  tweens.moveLocal(node, {10, 0, 0}, 1);
  tweens.scale(other, {2, 2, 2}, 1);
  // A number tween has no node to be found by; killAll() still includes it in its count of 3.
  TweenHandle h = tweens.handle(tweens.number([] { return 0.f; }, [](float) {}, 1, 1));
  step(0.5f);
  // Values from the middle of the motion, so any write after the kill would change them.
  Vector3 p = node.localPosition(), s = other.localScale();
  EXPECT_EQ(tweens.killAll(), 3);
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_FALSE(h);
  h.restart();  // a handle to a dead tween does nothing
  step(1);
  EXPECT_EQ(node.localPosition(), p);
  EXPECT_EQ(other.localScale(), s);
}

// One tween's callback kills a tween that already had its turn this update and one still to come:
// both are gone for callers at once, neither writes again, and each fires its kill once.
TEST_F(TweenFixture, TweensKilledByACallbackDuringTheUpdateAreGoneAtOnce) {
  Node& before = engine.createNode("Before");
  Node& after = engine.createNode("After");
  int kills = 0;
  TweenHandle early =
      tweens.handle(tweens.moveLocal(before, {10, 0, 0}, 1).setEase(Ease::Linear).onKill([&] { ++kills; }));
  // Started between the other two, so its turn comes after the move of Before and ahead of the
  // move of After. It lasts 0.1 s, which makes the 0.2 s step finish it and run the callback in
  // the middle of the update.
  tweens.scale(node, {2, 2, 2}, 0.1f).onComplete([&] {
    early.kill();
    tweens.kill(after);
  });
  tweens.moveLocal(after, {10, 0, 0}, 1).setEase(Ease::Linear).onKill([&] { ++kills; });
  step(0.2f);
  EXPECT_EQ(kills, 2);
  EXPECT_EQ(tweens.count(), 0);
  EXPECT_TRUE(tweens.tweensOf(before).empty());
  Vector3 b = before.localPosition(), a = after.localPosition();
  EXPECT_EQ(a.x, 0) << "killed before its turn: never written";
  // Further updates show that nothing is written again and that no kill callback fires a second
  // time.
  step(0.2f, 3);
  EXPECT_EQ(before.localPosition(), b);
  EXPECT_EQ(after.localPosition(), a);
  EXPECT_EQ(kills, 2);
}

TEST_F(TweenFixture, LoopsRestartAndYoyo) {
  int completed = 0;
  tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear).setLoops(3).onComplete([&] { ++completed; });
  // One full loop plus a quarter of the second, which began again at 0.
  step(1.25f);
  EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-4f);
  // Brings the total to 3 s, the end of the third loop. onComplete fires once for the whole run,
  // not once per loop.
  step(1.75f);
  EXPECT_EQ(node.localPosition().x, 10);
  EXPECT_EQ(completed, 1);
  Node& y = engine.createNode("Y");
  tweens.moveLocal(y, {10, 0, 0}, 1).setEase(Ease::Linear).setLoops(2, LoopType::Yoyo);
  // A quarter of the way back from 10 is 7.5. Two yoyo loops therefore finish at the start value,
  // 0.
  step(1.25f);
  EXPECT_NEAR(y.localPosition().x, 7.5f, 1e-4f);
  step(1);
  EXPECT_EQ(y.localPosition().x, 0);
  Node& e = engine.createNode("E");
  // A loop count of -1 never finishes, so the handle stays valid.
  TweenHandle h = tweens.handle(tweens.moveLocal(e, {10, 0, 0}, 1).setEase(Ease::Linear).setLoops(-1));
  step(0.5f, 20);
  EXPECT_TRUE(h);
  // Ten seconds are ten whole loops. On such a boundary an endless tween reads as the start of the
  // next loop, about 0, while a finite one rests at its end value of 10.
  EXPECT_NEAR(e.localPosition().x, 0, 1e-3f);
}

TEST_F(TweenFixture, CallbackFiresOnceAndMayStartTweens) {
  int completed = 0;
  tweens.scale(node, {2, 2, 2}, 0.1f).onComplete([&] {
    ++completed;
    tweens.scale(node, {1, 1, 1}, 0.1f);  // created during the update: joins after it
  });
  // The first step ends the growing tween and starts the shrinking one; the second finishes that
  // one. The remaining steps would reveal a callback that fires again.
  step(0.2f, 5);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(node.localScale(), Vector3::one());
}

TEST_F(TweenFixture, DestroyedTargetEndsSilently) {
  Node& doomed = engine.createNode("Doomed");
  int calls = 0;
  TweenHandle h = tweens.handle(
      tweens.moveLocal(doomed, {1, 0, 0}, 1).onComplete([&] { ++calls; }).onUpdate([&] { ++calls; }));
  engine.unloadScene();  // gone now, not only at the frame's end
  // Longer than the tween, so both callbacks would have run had the target still existed.
  step(2);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h);
}

// The walk writes a node's pose slot directly: once the node is gone, a node that takes over its
// slot is not written by the old node's tweens.
TEST_F(TweenFixture, ANodeInAGoneNodesPoseSlotIsLeftAlone) {
  Node& doomed = engine.createNode("Doomed");
  // Kept to compare addresses, never read through, because the node behind it is about to go.
  const NodePose* slot = doomed.poseRef().pose;
  tweens.moveLocal(doomed, {5, 0, 0}, 1);
  tweens.scale(doomed, {3, 3, 3}, 1);
  engine.unloadScene();
  Node* heir = nullptr;
  // Creates up to four nodes and stops once one occupies the old slot.
  for (int i = 0; i < 4 && (!heir || heir->poseRef().pose != slot); ++i) heir = &engine.createNode("Heir");
  // If no node took over the slot, the checks below would pass without testing anything.
  ASSERT_EQ(heir->poseRef().pose, slot) << "freed slots are reused";
  step(0.5f, 3);
  EXPECT_EQ(heir->localPosition(), Vector3::zero());
  EXPECT_EQ(heir->localScale(), Vector3::one());
  EXPECT_EQ(tweens.count(), 0);
}

// A tweened node carries its children, and only those it has now: a child moved to another parent
// follows the new one.
TEST_F(TweenFixture, ATweenedNodeCarriesItsChildrenAfterReparenting) {
  Node& a = engine.createNode("A");
  Node& b = engine.createNode("B");
  Node& stays = a.createChild("Stays");
  Node& moves = a.createChild("Moves");
  moves.setLocalPosition({1, 0, 0});
  moves.setParent(&b, false);
  // Taken after the change of parent, so a later difference can come only from the new parent's
  // motion.
  uint32_t version = moves.poseVersion();
  EXPECT_EQ(stays.position(), Vector3::zero());  // cached: only a change of a's pose moves it
  tweens.moveLocal(a, {10, 0, 0}, 1).setEase(Ease::Linear);
  step(0.5f);
  EXPECT_EQ(stays.position(), Vector3(5, 0, 0));
  EXPECT_EQ(moves.position(), Vector3(1, 0, 0));
  // Moving the old parent must not even mark this node as changed, let alone shift it.
  EXPECT_EQ(moves.poseVersion(), version);
  tweens.scale(b, {2, 2, 2}, 1).setEase(Ease::Linear);
  // b reaches scale 2, so the child at local x = 1 ends up at world x = 2.
  step(1);
  EXPECT_NE(moves.poseVersion(), version);
  expectNear(moves.position(), {2, 0, 0}, 1e-5f);
}

// Completing a tween from outside the update, whose completion kills every tween: it finishes its
// call, fires its kill once and is gone for callers at once.
TEST_F(TweenFixture, ACompletionThatKillsEveryTweenOutsideTheUpdate) {
  int completed = 0, killed = 0;
  TweenHandle h = tweens.handle(tweens.scale(node, {2, 2, 2}, 1)
                                    .onComplete([&] {
                                      ++completed;
                                      // Kills the very tween whose completion is running, so that
                                      // tween must stay alive until its callback returns.
                                      tweens.killAll();
                                    })
                                    .onKill([&] { ++killed; }));
  h.complete();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(killed, 1);
  EXPECT_EQ(node.localScale(), Vector3(2, 2, 2));
  EXPECT_FALSE(h);
  EXPECT_EQ(tweens.count(), 0);
  step(1);
  EXPECT_EQ(tweens.count(), 0);
}

// Killing a node's tweens with completion, inside the update or outside it: a tween that a
// completion callback starts on the node is not part of the kill and runs.
TEST_F(TweenFixture, ATweenStartedByAKillsCompletionRuns) {
  for (bool inUpdate : {false, true}) {
    SCOPED_TRACE(inUpdate ? "inside the update" : "outside the update");
    Node& n = engine.createNode("K");
    tweens.scale(n, {2, 2, 2}, 1).onComplete([&] {
      tweens.moveLocal(n, {3, 0, 0}, 1).setEase(Ease::Linear);
    });
    // Counts the scale tween alone: the move started by its completion callback is not part of
    // this kill.
    auto killNow = [&] { EXPECT_EQ(tweens.kill(n, true), 1); };
    // The helper tween lasts 0.1 s, so the first 0.2 s step completes it and runs the kill inside
    // that update.
    if (inUpdate)
      tweens.number([] { return 0.f; }, [](float) {}, 1, 0.1f).onComplete(killNow);
    else
      killNow();
    // 1.4 s in total. Even if the new move misses the update that created it, 1.2 s remain for its
    // 1 s.
    step(0.2f, 7);
    EXPECT_EQ(n.localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(n.localPosition(), Vector3(3, 0, 0));
  }
}

// A custom tween someone still holds outlives its manager: it keeps its state and does nothing.
TEST(TweenOwnershipTest, ATweenHeldElsewhereOutlivesItsManager) {
  // Declared outside the engine's block, because the held tween's lambdas refer to it after the
  // engine is gone.
  float value = 0;
  auto held =
      std::make_shared<ValueTween<float>>([&] { return value; }, [&](float v) { value = v; }, 1, 1, nullptr);
  {
    Engine engine;
    Tweens& tweens = engine.subsystem<Tweens>();
    tweens.add(held).setEase(Ease::Linear);
    tweens.update(0.5f, 0.5f);
    EXPECT_NEAR(value, 0.5f, 1e-6f);
  }
  // Losing the manager neither ends the tween nor changes its elapsed time, and kill() still works
  // on it.
  EXPECT_TRUE(held->isActive());
  EXPECT_NEAR(held->elapsed(), 0.5f, 1e-6f);
  held->kill();
  EXPECT_FALSE(held->isActive());
}

TEST_F(TweenFixture, TimeScaleAffectsScaledTweensOnly) {
  Node& u = engine.createNode("U");
  tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear);
  tweens.moveLocal(u, {10, 0, 0}, 1).setEase(Ease::Linear).setUnscaled();
  engine.time().timeScale = 0.5f;
  // Uses engine frames because the time scale acts there; step() would bypass it. Thirty frames
  // are 0.5 s, of which the scaled tween sees 0.25 s and moves 2.5.
  for (int i = 0; i < 30; ++i) engine.frame(1 / 60.0f);
  EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-3f);
  EXPECT_NEAR(u.localPosition().x, 5, 1e-3f);
  // At scale 0 the scaled tween stands still, while the unscaled one gets another 0.67 s and
  // finishes.
  engine.time().timeScale = 0;
  for (int i = 0; i < 40; ++i) engine.frame(1 / 60.0f);
  EXPECT_NEAR(node.localPosition().x, 2.5f, 1e-3f);
  EXPECT_EQ(u.localPosition().x, 10);
}

TEST_F(TweenFixture, PlayBackwardsReturnsToTheStart) {
  // Auto-kill is off so that the tween can still be turned round after it has reached either end.
  TweenHandle h =
      tweens.handle(tweens.moveLocal(node, {10, 0, 0}, 1).setEase(Ease::Linear).setAutoKill(false));
  step(0.6f);
  h.playBackwards();
  step(0.3f);
  // 0.6 s forward and 0.3 s back leave 0.3 s of the motion, x = 3.
  EXPECT_NEAR(node.localPosition().x, 3, 1e-4f);
  step(1);
  EXPECT_EQ(node.localPosition().x, 0);
  // Running back to the start stops the tween but keeps it, so playForward() can run it again.
  EXPECT_FALSE(h.isPlaying());
  h.playForward();
  step(2);
  EXPECT_EQ(node.localPosition().x, 10);
}

TEST_F(TweenFixture, PathVisitsItsWaypoints) {
  node.setPosition({0, 0, 0});
  PathOptions o;
  o.orientToPath = true;
  // Two legs of 10 units in 2 s: the first waypoint falls at 1 s and the middle of the second leg
  // at 1.5 s.
  tweens.path(node, {{10, 0, 0}, {10, 0, 10}}, 2, o).setEase(Ease::Linear);
  step(1);
  expectNear(node.position(), {10, 0, 0}, 1e-3f);
  step(0.5f);
  expectNear(node.position(), {10, 0, 5}, 1e-3f);
  // The second leg runs along z, so the node faces that way.
  expectNear(node.forward(), {0, 0, 1}, 1e-3f);
  step(0.5f);
  expectNear(node.position(), {10, 0, 10}, 1e-3f);
  Node& c = engine.createNode("C");
  o.pathType = PathType::CatmullRom;
  o.orientToPath = false;
  tweens.path(c, {{5, 5, 0}, {10, 0, 0}}, 1, o).setEase(Ease::Linear);
  step(0.5f);
  // The curve is symmetric about its middle waypoint, so half the time leads there. The tolerance
  // is wider than for the straight path.
  expectNear(c.position(), {5, 5, 0}, 0.05f);
  step(0.5f);
  expectNear(c.position(), {10, 0, 0}, 1e-3f);
}

TEST_F(TweenFixture, ZeroDurationCompletesOnTheNextUpdate) {
  int completed = 0;
  tweens.moveLocal(node, {4, 0, 0}, 0).onComplete([&] { ++completed; });
  // Starting the tween writes nothing, even with no duration.
  EXPECT_EQ(node.localPosition().x, 0);
  // An update with no elapsed time is enough to write the end value and fire the completion.
  step(0);
  EXPECT_EQ(node.localPosition().x, 4);
  EXPECT_EQ(completed, 1);
}

}  // namespace
}  // namespace ra
