// A physics step far below a frame cannot make one frame endless: the steps a frame runs are
// capped and the time beyond is dropped, as a stalled frame's is.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"

namespace ra::test {
namespace {

TEST(PhysicsStepCap, AFrameRunsAtMostTheCapAndDropsTheRest) {
  struct Case {
    float fixedDeltaTime;
    int64_t stepsInTwoFrames;
  } cases[] = {
      {0.02f, 10},    // 0.1 s frames at the shipped step: no cap met
      {0.001f, 200},  // exactly the cap each frame
      {1e-10f, 200},  // 10^9 steps due per frame; the cap holds
  };
  for (const Case& k : cases) {
    Engine engine;
    engine.time().fixedDeltaTime = k.fixedDeltaTime;
    engine.frame(0.1f);
    engine.frame(0.1f);
    EXPECT_EQ(engine.physicsStepCount(), k.stepsInTwoFrames) << k.fixedDeltaTime;
  }
}

}  // namespace
}  // namespace ra::test
