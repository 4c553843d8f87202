/*
 * Checks that feedbacks can drive tweens and paths. One panel carries a scale tween that SetUp
 * builds paused, and feedbacks on a second node are played through their list or player, or called
 * directly, to start, pause, rewind or finish it. The panel's x scale, from 1 towards 2 over a
 * second, serves as the clock: whether it moved tells whether the tween ran. A last test covers a
 * component that picks a particle material from a list.
 */
#include "EffectsFixture.h"
#include "effects/Tesk_RandomParticleRenderMaterial.h"
#include "effects/TweenFeedbacks.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenPath.h"

namespace ra::test {
namespace {

using Modes = TweenCommandModes;

class TweenFeedbackTest : public EffectsTest {
 protected:
  Node& panel = engine.createNode("Panel");
  TweenAnimation& anim = panel.addComponent<TweenAnimation>();
  Node& fbNode = engine.createNode("PopFB");

  /// The list of the legacy feedbacks added to fbNode so far (it collects them at its first play).
  FeedbackList& list() {
    auto* l = fbNode.getComponent<FeedbackList>();
    return l ? *l : fbNode.addComponent<FeedbackList>();
  }

  void SetUp() override {
    EffectsTest::SetUp();
    anim.animationType = TweenAnimation::AnimationType::Scale;
    anim.endValue = {2, 2, 2};
    anim.duration = 1;
    anim.autoPlay = false;
    // With autoKill off the tween outlives its end and can be restarted by the next case; with
    // autoPlay off nothing moves until a feedback asks for it.
    anim.autoKill = false;
    engine.frame(kFrame);  // builds the tween, paused at its start
  }
};

TEST_F(TweenFeedbackTest, TogglePauseTwicePausesThenResumes) {
  auto& f = fbNode.addComponent<TweenAnimationFeedback>();
  f.TargetTweenAnimation = &anim;
  f.Mode = Modes::DOPlay;
  list().Play({}, 1);
  run(0.2f);
  f.Mode = Modes::DOTogglePause;
  list().Play({}, 1);
  float paused = panel.localScale().x;
  run(0.2f);
  EXPECT_EQ(panel.localScale().x, paused);
  list().Play({}, 1);
  run(0.2f);
  EXPECT_GT(panel.localScale().x, paused);
}

TEST_F(TweenFeedbackTest, StoppingPausesTheTargetWhateverTheMode) {
  auto& f = fbNode.addComponent<TweenAnimationFeedback>();
  f.TargetTweenAnimation = &anim;
  // The mode is left at its default, which plays: the scale is above 1 before the stop is checked.
  // Stopping halts the tween where it is and does not destroy it.
  list().Play({}, 1);
  run(0.2f);
  list().Stop();
  float at = panel.localScale().x;
  EXPECT_GT(at, 1);
  run(0.3f);
  EXPECT_EQ(panel.localScale().x, at);
  EXPECT_TRUE(anim.tween());
}

TEST_F(TweenFeedbackTest, EveryModeReachesTheTarget) {
  struct Case {
    Modes mode;
    bool playing;
    // A value of -1 skips the scale check where only the playing flag is compared.
    float scale;  // after 0.5 s of a played tween, then the command, then 0.1 s
  } cases[] = {
      {Modes::DOPause, false, -1}, {Modes::DORewind, false, 1},  {Modes::DOComplete, false, 2},
      {Modes::DOKill, false, -1},  {Modes::DORestart, true, -1}, {Modes::DOPlayBackwards, true, -1},
  };
  for (const Case& c : cases) {
    TweenAnimationFeedback f;
    f.TargetTweenAnimation = &anim;
    // Restart also brings the tween back after the DOKill case, so each command meets one that is
    // half way, at 0.5 s of 1 s. Played backwards it still has about 0.4 s to go when checked.
    anim.Restart();
    run(0.5f);
    f.Mode = c.mode;
    f.CustomPlayFeedback({}, 1);
    run(0.1f);
    EXPECT_EQ(anim.tween().isPlaying(), c.playing) << int(c.mode);
    if (c.scale > 0) {
      EXPECT_FLOAT_EQ(panel.localScale().x, c.scale) << int(c.mode);
    }
  }
  // A value outside the nine is no command.
  TweenAnimationFeedback f;
  f.TargetTweenAnimation = &anim;
  anim.Restart();
  f.Mode = Modes(12);
  f.CustomPlayFeedback({}, 1);
  EXPECT_TRUE(anim.tween().isPlaying());
}

TEST_F(TweenFeedbackTest, RestartFeedbacksRestartOnlyWhenActive) {
  auto& player = fbNode.addComponent<FeedbackPlayer>();
  auto& hosted = player.addFeedback(std::make_unique<PlayerFeedback_TeskTweenAnim>());
  hosted.TweenObj = &anim;
  auto& legacy = fbNode.addComponent<TeskFeedbackTweenAnim>();
  legacy.TweenObj = &anim;
  legacy.Active = false;
  list().Play({}, 1);
  run(0.2f);
  // The list holds just the inactive legacy feedback, so the panel has not moved; the player on
  // the same node then restarts the same tween.
  EXPECT_EQ(panel.localScale().x, 1);
  player.Play({}, 1);
  run(0.2f);
  EXPECT_GT(panel.localScale().x, 1);
  EXPECT_TRUE(anim.tween().isPlaying());
}

TEST_F(TweenFeedbackTest, PathFeedbackDrivesAPath) {
  Node& mover = engine.createNode("Marker");
  auto& path = mover.addComponent<TweenPath>();
  path.waypoints = {{4, 0, 0}};
  path.autoPlay = false;
  path.duration = 1;
  engine.frame(kFrame);
  auto& f = fbNode.addComponent<TweenPathFeedback>();
  f.TargetTweenPath = &path;
  list().Play({}, 1);
  run(1.1f);
  EXPECT_NEAR(mover.position().x, 4, 1e-4f);
}

TEST_F(TweenFeedbackTest, RandomParticleMaterialPicksFromItsList) {
  Node& n = engine.createNode("Confetti", nullptr, false);
  auto& r = n.addComponent<ParticleSystemRenderer>();
  MaterialRef own = Material::make(ShaderKind::Particle, red(), "own");
  r.setSharedMaterial(own);
  auto& pick = n.addComponent<Tesk_RandomParticleRenderMaterial>();
  n.setActive(true);
  engine.frame(kFrame);
  // An empty list leaves the renderer's own material in place. With one entry the random pick has
  // one outcome, so repeated refreshes must agree.
  EXPECT_EQ(r.sharedMaterial(), own);
  EXPECT_EQ(pick.psr.get(), &r);
  MaterialRef only = Material::make(ShaderKind::Particle, blue(), "only");
  pick.PFXMaterials = {only};
  for (int i = 0; i < 3; ++i) {
    pick.RefreshMat();
    EXPECT_EQ(r.sharedMaterial(), only);
  }
}

}  // namespace
}  // namespace ra::test
