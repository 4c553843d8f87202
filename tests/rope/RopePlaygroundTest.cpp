// The rope playground played headless: E lengthens the ropes (every brain listens to the keys),
// PULLED hands the loads to their ropes, the auto rope adapts its length to its strain, RETRACT
// reels the right rope in.
#include "../camera/PlaygroundRun.h"
#include "platform/physics/RigidBody.h"
#include "platform/ropesim/Rope.h"
#include "rope/RopeBrain.h"
#include "rope/RopePoint.h"

namespace ra::test {
namespace {

const char* kFile = "scenes/playground_rope.json";
// E held for one second, PULLED (bottom left) at 2 s, RETRACT (bottom right) at 4 s.
const char* kScript = R"([{"t": 0.5, "key": "e", "action": "down"}, {"t": 1.5, "key": "e", "action": "up"},
                         {"t": 2.0, "pointer": "down", "x": 200, "y": 200}, {"t": 2.1, "pointer": "up"},
                         {"t": 4.0, "pointer": "down", "x": 880, "y": 200}, {"t": 4.1, "pointer": "up"}])";

TEST(RopePlayground, ThreeRegimesAndTheRopePointStates) {
  PlaygroundRun run(kFile, kScript, 6, "rope");
  ASSERT_TRUE(run.start()) << "listed at " << run.index();
  auto& manual = run.component<Rope>("Crane/Ropes/Manual");
  auto& retract = run.component<Rope>("Crane/Ropes/Retract");
  auto& retractBrain = run.component<RopeBrain>("Crane/Ropes/Retract");
  auto& auto_ = run.component<RopeBrain>("Crane/Ropes/Auto");
  run.runTo(0.4);
  const float manualStart = manual.restLength();
  EXPECT_NEAR(manualStart, 3.7f, 0.1f);
  EXPECT_TRUE(manual.selfCollisions && manual.surfaceCollisions);  // from its RopeSettings
  run.runTo(1.9);
  EXPECT_NEAR(manual.restLength(), manualStart + 2, 0.15f) << "E held for a second at 2 units a second";
  auto& load = run.component<RigidBody>("Crane/Loads/Manual");
  EXPECT_TRUE(load.isKinematic());
  run.runTo(3.9);
  EXPECT_EQ(run.component<RopePoint>("Crane/Loads/Manual").myState, RopePoint::RopePointStates::GettingPulledByRope);
  EXPECT_FALSE(load.isKinematic());
  // The right rope is still manual, like the left one; at a step of 0.02 s the auto rope's
  // smoothed strain is the strain itself.
  EXPECT_NEAR(retract.restLength(), manual.restLength(), 1e-3f);
  EXPECT_EQ(auto_.LerpedStrain, auto_.Strain);
  const float before = retract.restLength();
  run.runToEnd();
  EXPECT_TRUE(retractBrain.AutoRetractRope);
  EXPECT_NEAR(retract.restLength(), before - 4, 0.2f) << "reeled in at 2 units a second for two seconds";
  EXPECT_NEAR(manual.restLength(), before, 1e-3f);
}

TEST(RopePlayground, RunsDeterministically) { expectDeterministic(kFile, kScript, 4.5); }

}  // namespace
}  // namespace ra::test
