/*
 * Steps a whole engine frame by frame and checks where the main camera ends up when virtual
 * cameras drive it. The fixture builds a tagged camera, a target and a virtual camera that follows
 * the target at a fixed, undamped world-space offset, so a test changes just the setting it is
 * about. Moves and settings come first, then engine.frame carries them through the pipeline stages
 * to the real camera, whose node is read back. Extensions join in as components on the virtual
 * camera's own node.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/camera/VirtualCameraExtension.h"
#include "platform/camera/VirtualCameraRig.h"
#include "platform/core/Engine.h"

namespace ra {
namespace {

constexpr float kDt = 1 / 60.0f;

/// Pins z after the body and finalize stages; records every stage it sees.
struct PinZ : VirtualCameraExtension {
  float z = -10;
  std::vector<PipelineStage> seen;
  void PostPipelineStageCallback(VirtualCamera&, PipelineStage stage, CameraState& state, float) override {
    seen.push_back(stage);
    // Stages after Body work from the pinned z, and the write at Finalize gives the pin the last
    // word.
    if (stage == PipelineStage::Body || stage == PipelineStage::Finalize) state.rawPosition.z = z;
  }
};

struct RigFixture : ::testing::Test {
  Engine engine;
  Camera* cam = nullptr;
  Node* target = nullptr;
  VirtualCamera* vcam = nullptr;
  void SetUp() override {
    Node& c = engine.createNode("Main Camera");
    c.tag = Camera::kMainTag;
    cam = &c.addComponent<Camera>();
    target = &engine.createNode("Player");
    Node& v = engine.createNode("CM vcam");
    vcam = &v.addComponent<VirtualCamera>();
    vcam->Follow = target;
    vcam->body.bindingMode = FollowBinding::WorldSpace;
    vcam->body.followOffset = {0, 3, -8};
    // Without damping the camera reaches target plus offset within the frame, so tests can compare
    // positions exactly.
    vcam->body.damping = {0, 0, 0};
  }
};

TEST_F(RigFixture, MainCameraFollowsWithTheOffset) {
  target->setPosition({1, 2, 3});
  engine.frame(kDt);
  EXPECT_EQ(cam->node().position(), (Vector3{1, 5, -5}));
  target->setPosition({4, 0, 0});
  engine.frame(kDt);
  EXPECT_EQ(cam->node().position(), (Vector3{4, 3, -8}));
}

TEST_F(RigFixture, OffsetInTheTargetsFrameSwingsBehindIt) {
  vcam->body.bindingMode = FollowBinding::LockToTargetWithWorldUp;
  target->setEulerAngles({30, 90, 0});  // pitch is ignored, yaw turns +z toward +x
  engine.frame(kDt);
  Vector3 p = cam->node().position();
  // The yaw of 90 carries the offset's -8 from z to x. The height stays 3, which it would not if
  // the pitch of 30 counted.
  EXPECT_NEAR(p.x, -8, 1e-4f);
  EXPECT_NEAR(p.y, 3, 1e-4f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
}

TEST_F(RigFixture, ExtensionPinningZKeepsZWhileXAndYFollow) {
  auto& pin = vcam->node().addComponent<PinZ>();
  for (int i = 0; i < 5; ++i) {
    target->setPosition({float(i), float(2 * i), float(7 * i)});
    engine.frame(kDt);
    Vector3 p = cam->node().position();
    // Unpinned, z would be 7 * i - 8, which is 20 in the last round.
    EXPECT_EQ(p.z, -10);
    EXPECT_EQ(p.x, float(i));
    EXPECT_EQ(p.y, float(2 * i) + 3);
  }
  std::vector<PipelineStage> once{PipelineStage::Body, PipelineStage::Aim, PipelineStage::Noise,
                                  PipelineStage::Finalize};
  // Five frames of four stages each; the order is then compared for the first frame.
  ASSERT_EQ(pin.seen.size(), 20u);
  EXPECT_TRUE(std::equal(once.begin(), once.end(), pin.seen.begin()));
}

TEST_F(RigFixture, DisabledExtensionIsNotCalled) {
  auto& pin = vcam->node().addComponent<PinZ>();
  pin.setEnabled(false);
  engine.frame(kDt);
  EXPECT_TRUE(pin.seen.empty());
  EXPECT_EQ(cam->node().position().z, -8);
}

TEST_F(RigFixture, DampingLagsThenSettles) {
  vcam->body.damping = {0.5f, 0, 0};
  engine.frame(kDt);  // goes live: snaps
  EXPECT_EQ(cam->node().position().x, 0);
  target->setPosition({10, 0, 0});
  engine.frame(kDt);
  float x1 = cam->node().position().x;
  EXPECT_GT(x1, 0);
  EXPECT_LT(x1, 10);
  EXPECT_EQ(cam->node().position().y, 3);  // undamped axis is rigid
  // One more second, twice the damping time, closes the gap of 10 to within 0.01.
  for (int i = 0; i < 60; ++i) engine.frame(kDt);
  EXPECT_NEAR(cam->node().position().x, 10, 0.01f);
}

TEST_F(RigFixture, HighestPriorityDrivesAndAimTurnsTowardTheTarget) {
  Node& other = engine.createNode("Close vcam");
  other.setPosition({0, 0, -2});
  auto& close = other.addComponent<VirtualCamera>();
  close.Priority = 20;
  close.LookAt = target;
  target->setPosition({0, 0, 5});
  close.fieldOfView = 40;
  engine.frame(kDt);
  EXPECT_EQ(engine.subsystem<VirtualCameraRig>().liveCamera(), &close);
  // With no Follow set, this camera stays where its node was placed.
  EXPECT_EQ(cam->node().position(), (Vector3{0, 0, -2}));
  EXPECT_EQ(cam->fieldOfView, 40);
  Vector3 f = cam->node().forward();
  EXPECT_NEAR(f.z, 1, 1e-5f);
  // The target is now level with the camera and straight to its right, so forward has to become
  // +x.
  target->setPosition({7, 0, -2});
  engine.frame(kDt);
  EXPECT_NEAR(cam->node().forward().x, 1, 1e-5f);
  other.setActive(false);
  engine.frame(kDt);
  EXPECT_EQ(engine.subsystem<VirtualCameraRig>().liveCamera(), vcam);
}

TEST_F(RigFixture, RigSeesTargetsMovedInAfterFrameCalls) {
  struct Mover : Component {
    Node* t = nullptr;
    void onAfterFrame() override { t->translate({1, 0, 0}); }
  };
  // The pointer must be set before the first frame, as onAfterFrame uses it unchecked.
  engine.createNode("Mover").addComponent<Mover>().t = target;
  engine.frame(kDt);
  // The target starts at x = 0, so a rig that ran before the after-frame calls would leave the
  // camera at 0.
  EXPECT_EQ(cam->node().position().x, 1);
}

}  // namespace
}  // namespace ra
