// The followers playground played headless: FOLLOW starts the delayed follower, a delay button
// resizes its ring from the button's text field.
#include "../camera/PlaygroundRun.h"
#include "followers/Tesk_SmoothDelayedFollower.h"
#include "followers/Tesk_SmoothFollower.h"

namespace ra::test {
namespace {

const char* kFile = "scenes/playground_followers.json";
// FOLLOW (bottom left), then DELAY 0.3 S (bottom middle); the screen is the canvas' 1080 x 1920.
const char* kPresses = R"([{"t": 0.5, "pointer": "down", "x": 200, "y": 200}, {"t": 0.6, "pointer": "up"},
                          {"t": 3.0, "pointer": "down", "x": 540, "y": 200}, {"t": 3.1, "pointer": "up"}])";

TEST(FollowersPlayground, DelayedFollowerStartsOnFollowAndTakesTheDelayFromItsButton) {
  PlaygroundRun run(kFile, kPresses, 4, "followers");
  ASSERT_TRUE(run.start()) << "listed at " << run.index();
  auto& ghost = run.component<Tesk_SmoothDelayedFollower>("World/Ghost");
  Node& leader = run.node("World/Leader");
  const Vector3 start = run.node("World/Ghost").position();
  run.runTo(0.45);
  EXPECT_FALSE(ghost.initialized);
  run.runTo(2.9);
  ASSERT_TRUE(ghost.initialized);
  EXPECT_FLOAT_EQ(ghost.delayTime, 1);
  EXPECT_GT((run.node("World/Ghost").position() - start).length(), 0.5f) << "replaying the leader";
  EXPECT_GT((run.node("World/Ghost").position() - leader.position()).length(), 0.5f) << "a second behind";
  run.runToEnd();
  EXPECT_FLOAT_EQ(ghost.delayTime, 0.3f);
  EXPECT_EQ(ghost.bufferSize, 18);  // 0.3 s at 60 frames a second
  // The others: the average sits on the ground under the three smooth followers (as they stood
  // when it ran, within this frame's moves); the copier turns with the leader.
  Vector3 sum;
  for (const char* f : {"World/FollowUpdate", "World/FollowFixed", "World/FollowLate"}) sum += run.node(f).position();
  const Vector3 avg = run.node("World/Average").position();
  EXPECT_NEAR(avg.x, sum.x / 3, 0.1f);
  EXPECT_NEAR(avg.z, sum.z / 3, 0.1f);
  EXPECT_EQ(avg.y, 0);
  EXPECT_NEAR(Quaternion::angle(run.node("World/Copier").rotation(), leader.rotation()), 0, 2.0f);
  // The after-updates follower sits on its point.
  auto& late = run.component<Tesk_SmoothFollower>("World/FollowLate");
  EXPECT_NEAR((run.node("World/FollowLate").position() - late.toFollowPos).length(), 0, 1e-4f);
}

TEST(FollowersPlayground, RunsDeterministically) { expectDeterministic(kFile, kPresses, 3.5); }

}  // namespace
}  // namespace ra::test
