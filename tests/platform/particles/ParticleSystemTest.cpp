/*
 * Runs a particle system inside a real engine and checks its particle count, its playing state and
 * the values its particles start with. The fixture builds a system with one burst of 30 particles,
 * and each test changes the settings it needs before it activates the node, which starts play.
 * Time then passes in fixed engine frames.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"

namespace ra::test {
namespace {

struct Burst : ::testing::Test {
  Engine engine;
  ParticleSystem* ps = nullptr;
  void SetUp() override {
    // Created inactive, so that play does not start with settings that are still being filled in.
    Node& n = engine.createNode("FX", nullptr, false);
    ps = &n.addComponent<ParticleSystem>();
    ps->main.duration = 1;
    ps->main.looping = false;
    ps->main.startLifetime = 0.5f;
    ps->emission.rateOverTime = 0;
    ps->emission.bursts = {ParticleBurst{0, 30}};
  }
  void run(float seconds) {
    // The small margin absorbs float error in the sum, so run(0.1f) makes five frames and not a
    // sixth.
    for (float t = 0; t < seconds - 1e-4f; t += 0.02f) engine.frame(0.02f);
  }
};

TEST_F(Burst, PlaysOnAwakeFiresItsBurstOnceAndEndsWhenTheParticlesDie) {
  ps->node().setActive(true);
  EXPECT_TRUE(ps->isPlaying());
  run(0.1f);
  EXPECT_EQ(ps->particleCount(), 30);
  run(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  run(0.5f);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_FALSE(ps->isAlive());
}

TEST_F(Burst, ALoopingSystemFiresTheBurstEveryCycle) {
  ps->main.looping = true;
  // Outlives the 2.5 s run, so no particle dies and the three bursts add up to 90.
  ps->main.startLifetime = 5.0f;
  ps->node().setActive(true);
  run(2.5f);
  EXPECT_EQ(ps->particleCount(), 90);  // bursts at 0, 1 and 2 seconds
}

TEST_F(Burst, StopEndsEmissionButLetsLiveParticlesFinishUnlessCleared) {
  ps->main.looping = true;
  ps->node().setActive(true);
  run(0.1f);
  ps->stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_TRUE(ps->isAlive());
  run(1.2f);  // past the next cycle's burst time
  EXPECT_EQ(ps->particleCount(), 0);
  ps->play();
  run(0.1f);
  EXPECT_EQ(ps->particleCount(), 30);
  ps->stop(true, true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Burst, StartColourModes) {
  Color a{1, 0, 0, 1}, b{0, 0, 1, 1};
  ps->main.startColor = MinMaxGradient(a);
  ps->node().setActive(true);
  run(0.04f);
  for (const auto& p : ps->particles()) EXPECT_EQ(p.startColor, a);
  ps->clear();
  ps->main.startColor.mode = MinMaxGradient::Mode::TwoColors;
  ps->main.startColor.colorMax = b;
  ps->emit(50);
  bool mixed = false;
  for (const auto& p : ps->particles()) {
    // Red and blue sum to 1 for any blend of the two colours; a value with both parts present
    // shows blending, not a pick of either.
    EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-4f);
    mixed = mixed || (p.startColor.r > 0.05f && p.startColor.b > 0.05f);
  }
  EXPECT_TRUE(mixed);
}

TEST_F(Burst, RateOverTimeAndGravity) {
  ps->emission.bursts.clear();
  ps->emission.rateOverTime = 20;
  ps->main.startSpeed = 0.0f;
  ps->main.startLifetime = 10.0f;
  ps->main.gravityModifier = 1;
  ps->main.duration = 5;
  ps->shape.shape = ParticleShape::Point;
  ps->node().setActive(true);
  run(1.0f);
  EXPECT_NEAR(ps->particleCount(), 20, 1);
  // The first particle has fallen about g t^2 / 2 after nearly a second.
  EXPECT_LT(ps->worldPosition(ps->particles().front()).y, -3.5f);
}

}  // namespace
}  // namespace ra::test
