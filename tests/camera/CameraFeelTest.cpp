// The level camera's shake and push: the shake fades to nothing, the SHAKE switch off means no
// shake at all (while the push still plays), a push goes toward its point and comes back, and a
// shake from an impact scales with the impact up to its cap.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "camera/CameraFeedbacks.h"
#include "camera/CameraFeel.h"
#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/store/StoreSystem.h"

namespace ra {
namespace {

constexpr float kFrame = 1 / 60.0f;

struct CameraFeelTest : ::testing::Test {
  Engine engine;
  CameraFeel* feel = nullptr;
  void SetUp() override {
    Node& c = engine.createNode("Main Camera");
    c.tag = Camera::kMainTag;
    c.addComponent<Camera>();
    Node& v = engine.createNode("Rig");
    v.setPosition({0, 5, -20});
    auto& vcam = v.addComponent<VirtualCamera>();
    vcam.aim.enabled = false;
    feel = &v.addComponent<CameraFeel>();
    engine.frame(kFrame);
  }
  /// The largest offset over the next n frames, and the offset after them.
  std::pair<float, float> run(int n) {
    float most = 0;
    for (int i = 0; i < n; ++i) {
      engine.frame(kFrame);
      most = std::max(most, feel->offset().length());
    }
    return {most, feel->offset().length()};
  }
};

TEST_F(CameraFeelTest, ShakeMovesTheCameraThenDiesAway) {
  feel->Shake(0.3f, 0.3f);
  auto [most, after] = run(30);
  EXPECT_GT(most, 0.05f);
  EXPECT_LE(most, 0.3f * 1.01f);
  EXPECT_EQ(after, 0);
}

TEST_F(CameraFeelTest, ShakeSwitchOffGivesNoShakeButThePushStillPlays) {
  engine.subsystem<StoreSystem>().setInt(CameraFeel::kShakeOnKey, 0);
  feel->Shake(0.3f, 0.3f);
  EXPECT_EQ(run(20).first, 0);
  feel->Push({0, 5, 0}, 0.5f, 0.1f, 0.1f, 0.1f);
  EXPECT_NEAR(run(12).first, 10, 1e-3f);  // half the way from z -20 to 0
}

TEST_F(CameraFeelTest, PushGoesTowardItsPointAndComesBack) {
  feel->Push({0, 5, 0}, 0.3f, 0.2f, 0.3f, 0.2f);
  auto [most, after] = run(60);
  EXPECT_NEAR(most, 6, 1e-3f);
  EXPECT_EQ(after, 0);
  EXPECT_EQ(Camera::main(engine)->node().position(), (Vector3{0, 5, -20}));
}

TEST_F(CameraFeelTest, AnImpactsShakeScalesWithItsStrengthUpToTheCap) {
  auto& player = engine.createNode("KillFB").addComponent<FeedbackPlayer>();
  auto shake = std::make_unique<PlayerFeedback_CameraShake>();
  shake->Amplitude = 0.1f;
  shake->MaxAmplitude = 0.25f;
  shake->MinIntensity = 0.5f;
  player.FeedbacksList.push_back(std::move(shake));
  struct Case {
    float intensity;
    float most;  // the largest offset the shake may reach
  };
  for (Case c : {Case{0.4f, 0}, Case{1, 0.1f}, Case{2, 0.2f}, Case{10, 0.25f}}) {
    player.Play({}, c.intensity);
    float most = run(40).first;
    EXPECT_LE(most, c.most * 1.01f) << c.intensity;
    EXPECT_GE(most, c.most * 0.5f) << c.intensity;
  }
}

TEST(CameraFeelBare, OnAMainCameraWithoutARigTheMovesComeOffAgainAndOtherMovesStay) {
  Engine engine;
  Node& c = engine.createNode("Main Camera");
  c.tag = Camera::kMainTag;
  c.addComponent<Camera>();
  c.setPosition({0, 5, -20});
  auto& feel = c.addComponent<CameraFeel>();
  engine.frame(kFrame);
  ASSERT_EQ(CameraFeel::active(engine), &feel);
  feel.Push({0, 5, 0}, 0.5f, 0.1f, 0.2f, 0.1f);
  feel.Shake(0.2f, 0.2f);
  float most = 0;
  for (int i = 0; i < 12; ++i) {
    engine.frame(kFrame);
    most = std::max(most, Vector3::distance(c.position(), {0, 5, -20}));
  }
  EXPECT_GT(most, 9);
  c.setPosition({3, 5, -20});  // a lane change, say, in the middle of the push
  for (int i = 0; i < 30; ++i) engine.frame(kFrame);
  EXPECT_EQ(c.position(), (Vector3{3, 5, -20}));
}

}  // namespace
}  // namespace ra
