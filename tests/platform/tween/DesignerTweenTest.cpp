/*
 * Drives the tween components through whole engine frames and checks where the node stands after
 * each command. A test adds a component, sets its fields, then alternates commands with frames.
 * The tween is built from those fields by the first frame or an earlier command, so they must be
 * set before either. With quarter-second frames, a linear one-second move to x = 10 advances 2.5
 * per frame.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"
#include "platform/tween/Tweens.h"

namespace ra {
namespace {

struct DesignerFixture : ::testing::Test {
  Engine engine;
  // Must follow engine, which creates the node and is initialized first.
  Node& node = engine.createNode("N");
  // 0.25 s frames keep the arithmetic exact.
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(0.25f);
  }
  float x() const { return node.localPosition().x; }
  TweenAnimation& anim(bool autoPlay = true, bool autoKill = true) {
    auto& a = node.addComponent<TweenAnimation>();
    a.animationType = TweenAnimation::AnimationType::LocalMove;
    a.endValue = {10, 0, 0};
    a.duration = 1;
    a.easeType = Ease::Linear;
    a.autoPlay = autoPlay;
    a.autoKill = autoKill;
    return a;
  }
};

TEST_F(DesignerFixture, AutoPlayStartsBeforeTheFirstFrame) {
  anim();
  frames(2);  // built before the first frame's tween step: two frames are two steps
  EXPECT_NEAR(x(), 5, 1e-4f);
}

TEST_F(DesignerFixture, TogglePauseTwiceResumes) {
  auto& a = anim();
  frames(2);
  a.TogglePause();
  frames(2);
  EXPECT_NEAR(x(), 5, 1e-4f);
  // The two paused frames are not caught up: the next frame is the third running one, so x is 3 *
  // 2.5 = 7.5.
  a.TogglePause();
  frames(1);
  EXPECT_NEAR(x(), 7.5f, 1e-4f);
}

TEST_F(DesignerFixture, TheNineCommands) {
  // Without auto-kill the tween survives Complete(), so Rewind() and Restart() still have
  // something to act on.
  auto& a = anim(false, false);
  frames(2);
  EXPECT_EQ(x(), 0);  // no autoplay: waits
  a.Play();
  frames(2);
  EXPECT_NEAR(x(), 5, 1e-4f);
  a.Pause();
  frames(1);
  EXPECT_NEAR(x(), 5, 1e-4f);
  // Also resumes the paused tween: one frame back from 5 gives 2.5.
  a.PlayBackwards();
  frames(1);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);
  a.PlayForward();
  frames(1);
  EXPECT_NEAR(x(), 5, 1e-4f);
  // Complete() and Rewind() write the value at once, with no frame in between.
  a.Complete();
  EXPECT_EQ(x(), 10);
  a.Rewind();
  EXPECT_EQ(x(), 0);
  frames(1);
  EXPECT_EQ(x(), 0);  // rewound tweens stay paused
  a.Restart();
  frames(1);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);
  a.Kill();
  frames(2);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);  // killed where it was
  EXPECT_FALSE(a.tween());
  a.Play();  // nothing left to play
  frames(1);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);
  a.Restart();  // rebuilt from the first run's start
  EXPECT_TRUE(a.tween());
  // A rebuild from the current x of 2.5 would reach 4.375 after this frame; 2.5 shows that the
  // start is still 0.
  frames(1);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);
  frames(3);
  EXPECT_EQ(x(), 10);
}

TEST_F(DesignerFixture, CommandsBeforeTheFirstFrameBuildTheTween) {
  auto& a = anim(false);
  a.Restart();
  frames(1);
  EXPECT_NEAR(x(), 2.5f, 1e-4f);
}

TEST_F(DesignerFixture, RestartAfterAutoKillReplaysFromTheSameStart) {
  auto& a = anim();
  // Six frames are 1.5 s, past the 1 s duration, so auto-kill has removed the tween.
  frames(6);
  EXPECT_EQ(x(), 10);
  EXPECT_FALSE(a.tween());
  a.Restart();
  frames(2);
  EXPECT_NEAR(x(), 5, 1e-4f);
}

TEST_F(DesignerFixture, FadeWithoutAGraphicWarnsAndDoesNothing) {
  LogCapture log;
  auto& a = node.addComponent<TweenAnimation>();
  a.animationType = TweenAnimation::AnimationType::Fade;
  frames(1);
  EXPECT_TRUE(log.contains("has nothing to animate"));
  a.Play();
  a.Restart();
  EXPECT_FALSE(a.tween());
}

TEST_F(DesignerFixture, TweenPathCommands) {
  auto& p = node.addComponent<TweenPath>();
  // From the origin the path has two legs of 10 units, covered in 2 s, or 2.5 units per frame.
  p.waypoints = {{10, 0, 0}, {10, 10, 0}};
  p.duration = 2;
  p.easeType = Ease::Linear;
  p.autoPlay = false;
  p.autoKill = false;
  p.Play();
  frames(4);  // half way: the first waypoint
  EXPECT_NEAR(node.position().x, 10, 1e-3f);
  EXPECT_NEAR(node.position().y, 0, 1e-3f);
  p.TogglePause();
  frames(2);
  EXPECT_NEAR(node.position().y, 0, 1e-3f);
  p.TogglePause();
  frames(2);
  // Six running frames cover 15 units: the first leg and half of the second.
  EXPECT_NEAR(node.position().y, 5, 1e-3f);
  p.PlayBackwards();
  frames(6);
  EXPECT_NEAR(node.position().x, 0, 1e-3f);
  // Lands on the path's far end although the last direction was backwards.
  p.Complete();
  EXPECT_NEAR(node.position().y, 10, 1e-3f);
  p.Rewind();
  EXPECT_NEAR(node.position().x, 0, 1e-3f);
  p.Restart();
  frames(2);
  EXPECT_NEAR(node.position().x, 5, 1e-3f);
  p.Kill();
  EXPECT_FALSE(p.tween());
}

TEST_F(DesignerFixture, DestroyingTheComponentKillsItsTween) {
  auto& a = anim();
  frames(1);
  a.destroy();
  frames(1);
  EXPECT_EQ(engine.subsystem<Tweens>().count(), 0);
}

}  // namespace
}  // namespace ra
