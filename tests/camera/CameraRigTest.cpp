// Camera rigs: the lock's pins and lanes on a live virtual camera, the dynamic camera's curves and
// clamps, and the billboard's facing.
#include <gtest/gtest.h>

#include "camera/ReachCameraDriver.h"
#include "camera/Tesk_AlwaysFacingCamera.h"
#include "camera/Tesk_CameraLock.h"
#include "camera/Tesk_DynamicCamera.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ropesim/Rope.h"
#include "platform/tween/Tweens.h"

namespace ra {
namespace {

// Tests count time in frames of this length: 25 frames are half a second.
constexpr float kDt = 0.02f;

// A main camera driven by one virtual camera that follows the player. The offset is in world
// space, damping is zero and aim is off, so after a single frame the camera sits exactly at target
// + (0, 3, -8). The tests add one rig component to this and compare positions without waiting for
// the camera to settle.
struct RigTest : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  Node* target = nullptr;
  VirtualCamera* vcam = nullptr;
  void SetUp() override {
    // The fixed step equals the frame step used by frames() and press(), so the two clocks advance
    // together.
    engine.time().fixedDeltaTime = kDt;
    Node& c = engine.createNode("Main Camera");
    c.tag = Camera::kMainTag;
    cam = &c.addComponent<Camera>();
    target = &engine.createNode("Player");
    Node& v = engine.createNode("vcam");
    vcam = &v.addComponent<VirtualCamera>();
    vcam->Follow = target;
    vcam->body.bindingMode = FollowBinding::WorldSpace;
    vcam->body.followOffset = {0, 3, -8};
    // With damping the camera would lag behind the target, and the exact comparisons after one
    // frame would fail.
    vcam->body.damping = {0, 0, 0};
    vcam->aim.enabled = false;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) engine.frame(kDt);
  }
  // The press itself costs one frame, which the frame counts in the tests must include. The
  // release is only pushed here; it takes effect in a frame run later, so follow a press with
  // frames() before pressing the same key again.
  void press(const char* key) {
    Input& in = engine.subsystem<InputSystem>().input();
    in.pushKey(key, true);
    engine.frame(kDt);
    in.pushKey(key, false);
  }
};

TEST_F(RigTest, LockPinsOnlyTheFrozenAxesWhileTheTargetMoves) {
  auto& lock = vcam->node().addComponent<Tesk_CameraLock>();
  lock.freezeZ = true;
  lock.m_ZPosition = -10;
  // The second target jumps far along z, to 20; x and y follow it while z stays at -10.
  for (Vector3 p : {Vector3{1, 2, 3}, Vector3{-4, 0.5f, 20}}) {
    target->setPosition(p);
    frames(1);
    EXPECT_EQ(cam->node().position(), (Vector3{p.x, p.y + 3, -10}));
  }
}

TEST_F(RigTest, LockActsAfterTheBodyAndFinalizeStagesOnly) {
  // This lock sits on no node. Its callback is called by hand, so each stage starts from a fresh
  // state and shows its own effect alone.
  Tesk_CameraLock lock;
  lock.freezeX = lock.freezeY = lock.freezeZ = true;
  lock.m_XPosition = 1;
  lock.m_YPosition = 2;
  lock.m_ZPosition = 3;
  for (PipelineStage stage : {PipelineStage::Body, PipelineStage::Aim, PipelineStage::Noise, PipelineStage::Finalize}) {
    CameraState s;
    s.rawPosition = {7, 8, 9};
    lock.PostPipelineStageCallback(*vcam, stage, s, kDt);
    bool pins = stage == PipelineStage::Body || stage == PipelineStage::Finalize;
    EXPECT_EQ(s.rawPosition, pins ? (Vector3{1, 2, 3}) : (Vector3{7, 8, 9})) << int(stage);
  }
}

TEST_F(RigTest, LaneKeysTweenThePinnedXOneLaneAtATime) {
  auto& lock = vcam->node().addComponent<Tesk_CameraLock>();
  lock.freezeX = true;
  lock.LaneBasedPos = 3;
  lock.Duration = 0.5f;
  lock.EaseType = Ease::Linear;
  press("d");
  // Press plus 12 frames is 13 frames, or 0.26 s of the 0.5 s tween: 3 * 0.52 = 1.56, within the
  // tolerance around 1.5.
  frames(12);  // a quarter second after the press: half way
  EXPECT_NEAR(lock.m_XPosition, 1.5f, 0.1f);
  // Now 27 frames, 0.54 s, have passed since the press, so the tween is over and x rests exactly
  // on the lane. The later presses with 26 frames each get the same time.
  frames(14);
  EXPECT_FLOAT_EQ(lock.m_XPosition, 3);
  EXPECT_FLOAT_EQ(cam->node().position().x, 3);
  press("d");
  frames(26);
  EXPECT_EQ(lock.Lane, 2);
  EXPECT_FLOAT_EQ(lock.m_XPosition, 6);
  // Five steps left from lane 2 end at 2 - 5 = -3, which is x = -3 * 3 = -9.
  for (int i = 0; i < 5; ++i) {
    press("a");
    frames(26);
  }
  EXPECT_EQ(lock.Lane, -3);
  EXPECT_FLOAT_EQ(cam->node().position().x, -9);
  // SetZero returns the camera without touching the lane.
  lock.SetZero();
  // 0.6 s, longer than the 0.5 s tween back to zero.
  frames(30);
  EXPECT_FLOAT_EQ(lock.m_XPosition, 0);
  EXPECT_EQ(lock.Lane, -3);
}

// The lane tween writes into its lock; a lock destroyed mid-move (its node, or the lock alone) ends
// the tween with it instead of leaving it to write into freed memory (the sanitizer build sees that).
TEST_F(RigTest, ALaneTweenEndsWithItsLockDestroyedMidMove) {
  for (bool nodeGoes : {false, true}) {
    Node& holder = engine.createNode("Lock");
    auto& lock = holder.addComponent<Tesk_CameraLock>();
    lock.LaneBasedPos = 3;
    lock.Duration = 0.5f;
    lock.Lane = 1;
    lock.SetLane();
    frames(5);
    ASSERT_GT(lock.m_XPosition, 0);
    if (nodeGoes)
      holder.destroy();
    else
      lock.destroy();
    frames(40);  // past the tween's end
    EXPECT_EQ(engine.subsystem<Tweens>().count(), 0) << (nodeGoes ? "node destroyed" : "lock destroyed");
    if (!nodeGoes) holder.destroy();
    frames(1);
  }
}

TEST_F(RigTest, BothLaneKeysInOneFrameEndWhereTheyStarted) {
  auto& lock = vcam->node().addComponent<Tesk_CameraLock>();
  lock.freezeX = true;
  lock.LaneBasedPos = 3;
  lock.Duration = 0.2f;
  Input& in = engine.subsystem<InputSystem>().input();
  // Both keys go down before the same frame and stay down. One step left and one right cancel out,
  // and the 30 frames (0.6 s) leave ample time for a 0.2 s tween to finish.
  in.pushKey("a", true);
  in.pushKey("d", true);
  frames(30);
  EXPECT_EQ(lock.Lane, 0);
  EXPECT_FLOAT_EQ(lock.m_XPosition, 0);
}

TEST_F(RigTest, DynamicCameraMapsTheMultiplierThroughCurvesAndClamps) {
  auto& dyn = vcam->node().addComponent<Tesk_DynamicCamera>();
  vcam->body.followOffset.x = 1.5f;  // x is not the rig's business
  const Vector2 yRange{2, 8}, zRange{5, 15}, yBackwards{8, 2}, zBackwards{15, 5};
  struct Case {
    Vector2 yRange, zRange;
    Curve curve;
    float multiplier;
    float y, z, yAbsolute;
  } cases[] = {
      {yRange, zRange, Curve::linear01(), 0.5f, 5, -10, 5},
      {yRange, zRange, Curve::linear01(), 0, 2, -5, 2},
      {yRange, zRange, Curve::constant(1.5f), 0.3f, 8, -15, 11},  // a curve above 1 stays at the maxima
      {yRange, zRange, Curve::constant(-1), 0.3f, 2, -5, -4},     // and below 0 at the minima
      // A range given the wrong way round: below its first bound gives the first, else the second.
      {yBackwards, zBackwards, Curve::linear01(), 0.5f, 8, -15, 5},
      {yBackwards, zBackwards, Curve::constant(-1), 0.3f, 2, -5, 14},
  };
  for (const Case& c : cases) {
    dyn.MinMax_YOffset = c.yRange;
    dyn.MinMax_ZOffset = c.zRange;
    dyn.YCurve = dyn.ZCurve = c.curve;
    dyn.Multiplier = c.multiplier;
    frames(1);
    EXPECT_FLOAT_EQ(vcam->body.followOffset.y, c.y) << c.multiplier;
    EXPECT_FLOAT_EQ(vcam->body.followOffset.z, c.z);
    EXPECT_FLOAT_EQ(dyn.yAbosulute, c.yAbsolute);
    EXPECT_EQ(dyn.TransposerFollowOffset, (Vector3{1.5f, c.y, c.z}));
  }
  EXPECT_EQ(dyn.vcam.get(), vcam);
  EXPECT_EQ(dyn.MainCam.get(), cam);
}

// The reach maps the rope's length to 0 at MinLength and 1 at MaxLength, clamped on both sides; a
// range without length (or given the wrong way round) reads as no reach at all.
TEST_F(RigTest, ReachDriverMapsTheRopesLengthIntoTheMultipliersRange) {
  auto& dyn = vcam->node().addComponent<Tesk_DynamicCamera>();
  Rope& rope = engine.createNode("Arm").addComponent<Rope>();
  auto& driver = vcam->node().addComponent<ReachCameraDriver>();
  driver.rope = &rope;
  struct Case {
    float minLength, maxLength, length, multiplier;
  } cases[] = {
      {1.4f, 7, 0, 0},      {1.4f, 7, 1.4f, 0}, {1.4f, 7, 4.2f, 0.5f}, {1.4f, 7, 7, 1},
      {1.4f, 7, 30, 1},     {3, 3, 5, 0},       {7, 1.4f, 5, 0},
  };
  for (const Case& c : cases) {
    driver.MinLength = c.minLength;
    driver.MaxLength = c.maxLength;
    rope.mutableParticles().x = {{0, 0, 0}, {c.length / 2, 0, 0}, {c.length / 2, c.length / 2, 0}};
    frames(250);  // five seconds: the smoothing has settled
    EXPECT_NEAR(dyn.Multiplier, c.multiplier, 1e-3f) << c.minLength << ".." << c.maxLength << " at " << c.length;
  }
  EXPECT_EQ(driver.dynamicCamera.get(), &dyn) << "the dynamic camera on its own node";
}

TEST_F(RigTest, FacingFollowsTheCameraDirectionFromTheOrigin) {
  // The direction from the world origin to the camera is (0, 0, -1), and the sign must face that
  // way although it stands at (5, 1, 0). Measured from the sign itself, the direction would have
  // an x part.
  cam->node().setPosition({0, 0, -10});
  vcam->setEnabled(false);  // the camera stays where it is put
  Node& sign = engine.createNode("Sign");
  sign.setPosition({5, 1, 0});  // its own position does not matter
  auto& face = sign.addComponent<Tesk_AlwaysFacingCamera>();
  frames(1);
  EXPECT_EQ(sign.rotation(), Quaternion::identity());  // shouldLook false: untouched
  face.shouldLook = true;
  frames(1);
  Vector3 f = sign.forward();
  EXPECT_NEAR(f.z, -1, 1e-5f);
  // LookVector is a further turn in degrees on top of the facing: half a turn about y flips
  // forward from -z to +z.
  face.LookVector = {0, 180, 0};
  frames(1);
  f = sign.forward();
  EXPECT_NEAR(f.z, 1, 1e-5f);
  EXPECT_NEAR(f.x, 0, 1e-5f);
}

}  // namespace
}  // namespace ra
