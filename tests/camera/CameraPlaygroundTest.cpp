// The lane camera playground played headless: D twice, then A three times.
#include "PlaygroundRun.h"
#include "camera/Tesk_CameraLock.h"
#include "platform/camera/Camera.h"

namespace ra::test {
namespace {

const char* kFile = "scenes/playground_camera.json";
// Each key is let go after 0.05 s, so the next "down" counts as a new press. The lane goes 0, 1, 2
// on the two D presses, then 1, 0, -1 on the three A presses.
const char* kLanes = R"([{"t": 0.5, "key": "d", "action": "down"}, {"t": 0.55, "key": "d", "action": "up"},
                        {"t": 1.0, "key": "d", "action": "down"}, {"t": 1.05, "key": "d", "action": "up"},
                        {"t": 2.0, "key": "a", "action": "down"}, {"t": 2.05, "key": "a", "action": "up"},
                        {"t": 2.2, "key": "a", "action": "down"}, {"t": 2.25, "key": "a", "action": "up"},
                        {"t": 2.4, "key": "a", "action": "down"}, {"t": 2.45, "key": "a", "action": "up"}])";

TEST(CameraPlayground, LaneKeysSlideTheMainCameraBetweenLanes) {
  PlaygroundRun run(kFile, kLanes, 3.5, "camera");
  ASSERT_TRUE(run.start()) << "listed at " << run.index();
  auto& lock = run.component<Tesk_CameraLock>("LaneCam");
  // 1.9 s lies between the last D (1.0) and the first A (2.0), so the slide has settled: lane 2 at
  // x = 6, three units per lane.
  run.runTo(1.9);
  EXPECT_EQ(lock.Lane, 2);
  EXPECT_NEAR(Camera::main(run.engine())->node().position().x, 6, 1e-3f);
  run.runToEnd();
  EXPECT_EQ(lock.Lane, -1);
  EXPECT_NEAR(Camera::main(run.engine())->node().position().x, -3, 1e-3f);
}

// Three seconds take in the whole script, whose last event is at 2.45 s.
TEST(CameraPlayground, RunsDeterministically) { expectDeterministic(kFile, kLanes, 3); }

}  // namespace
}  // namespace ra::test
