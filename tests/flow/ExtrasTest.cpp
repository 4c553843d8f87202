/*
 * Checks small parts of the game flow: a progress bar filled by depth, a time scale switch, a
 * reference that publishes itself, the step from scene 0 to scene 1, and the start of analytics
 * and social services. The scene test loads its scene, while the others build nodes in code and
 * read the outcome from the component or from an engine subsystem. Where a test counts frames, the
 * count matters, because it separates what happens on creation from what happens in a later frame.
 */
#include "FlowFixture.h"
#include "flow/BrevantSDKInits.h"
#include "flow/LoadingSceneTransition.h"
#include "flow/ReferenceManager.h"
#include "flow/SlowmoToggler.h"
#include "flow/progressBar.h"
#include "platform/render/MeshRenderer.h"
#include "platform/services/Device.h"

namespace ra::test {
namespace {

using ExtrasTest = FlowFixture;

// Depths along z and the expected fill, (player - start) / (end - start) held within 0 to 1. With
// start 10, end 0 and player 2.5 that is -7.5 / -10 = 0.75, so a reversed track works too; player
// 14 on a 0 to 10 track gives 1.4, held at 1.
struct BarCase {
  float start, end, player, fill;
};

class ProgressBarTest : public FlowFixture, public ::testing::WithParamInterface<BarCase> {};

TEST_P(ProgressBarTest, FillFollowsThePlayerBetweenTheMarkers) {
  const BarCase c = GetParam();
  // Built inactive so that the bar comes alive only once its markers, player and images are set.
  Node& root = engine->createNode("Bar", nullptr, false);
  Node& start = root.createChild("Start");
  Node& end = root.createChild("End");
  auto& startMesh = start.addComponent<MeshRenderer>();
  auto& endMesh = end.addComponent<MeshRenderer>();
  Node& player = root.createChild("Player");
  // The markers also differ in x and y, so a fill measured by full 3D distance would miss the
  // expected values.
  start.setPosition({3, 0, c.start});
  end.setPosition({-2, 1, c.end});
  Node& ui = root.createChild("UI");
  Image& mask = ui.addComponent<Image>();
  Image& fill = ui.createChild("Fill").addComponent<Image>();
  auto& bar = root.addComponent<progressBar>();
  bar.StartPointTransform = &start;
  bar.EndPointTransform = &end;
  bar.PlayerTransform = &player;
  bar.mask = &mask;
  bar.fill = &fill;
  bar.color = Color{1, 0, 0, 1};
  root.setActive(true);
  frames(1);
  EXPECT_FALSE(startMesh.enabled());
  EXPECT_FALSE(endMesh.enabled());
  // The player moves only after the bar has started, so the fill has to be worked out again in a
  // later frame.
  player.setPosition({0, 0, c.player});
  frames(1);
  EXPECT_FLOAT_EQ(mask.fillAmount(), c.fill);
  EXPECT_EQ(fill.color, (Color{1, 0, 0, 1}));
  // The markers are read once: moving them later changes nothing.
  end.setPosition({0, 0, c.end + 100});
  // For markers 0 and 10 with the player at 5, reading the end again would give 5 / 110, about
  // 0.05, instead of 0.5.
  frames(1);
  EXPECT_FLOAT_EQ(mask.fillAmount(), c.fill);
}

INSTANTIATE_TEST_SUITE_P(Markers, ProgressBarTest,
                         ::testing::Values(BarCase{0, 10, 0, 0}, BarCase{0, 10, 5, 0.5f},
                                           BarCase{0, 10, 10, 1}, BarCase{0, 10, 14, 1},
                                           BarCase{0, 10, -3, 0}, BarCase{10, 0, 2.5f, 0.75f},
                                           // Markers at one depth: full at or beyond the end, never NaN.
                                           BarCase{5, 5, 4, 0}, BarCase{5, 5, 5, 1}, BarCase{5, 5, 9, 1}));

TEST_F(ExtrasTest, SlowmoSwitchesTheTimeScale) {
  auto& toggler = engine->createNode("Slowmo").addComponent<SlowmoToggler>();
  toggler.Slowmo(true);
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.25f);
  toggler.Slowmo(false);
  EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
}

TEST_F(ExtrasTest, ReferenceManagerPublishesItself) {
  auto& rm = engine->createNode("Refs").addComponent<ReferenceManager>();
  EXPECT_EQ(ReferenceManager::rm.get(), &rm);
}

TEST_F(ExtrasTest, TheStartUpSceneMovesOnToIndexOne) {
  load(0);
  EXPECT_EQ(scenes().activeSceneIndex(), 0);
  frames(1);
  EXPECT_EQ(scenes().activeSceneIndex(), 1);
  // Further frames show that the move happens once and does not carry on past scene 1.
  frames(3);
  EXPECT_EQ(scenes().activeSceneIndex(), 1);
}

class SdkTest : public FlowFixture, public ::testing::WithParamInterface<RuntimePlatform> {};

TEST_P(SdkTest, StartsTheSdksAndReportsGameStartedAfterInitialisation) {
  // Set before the component exists, since the platform decides how its start-up proceeds.
  engine->subsystem<Device>().setPlatform(GetParam());
  LogCapture log;
  Social& social = engine->subsystem<Social>();
  engine->createNode("SDK").addComponent<BrevantSDKInits>();
  EXPECT_EQ(analytics().initializeRequests(), 0);
  frames(1);
  // iOS asks once at start and once more when the tracking answer comes on a later frame; every
  // other platform asks twice at once. Either way the SDK initialises once.
  const bool ios = GetParam() == RuntimePlatform::IOS;
  EXPECT_TRUE(analytics().isInitialized());
  EXPECT_EQ(analytics().initializeRequests(), ios ? 1 : 2);
  // Leaves time for the later iOS answer; on the other platforms the count must stay at 2.
  frames(2);
  EXPECT_EQ(analytics().initializeRequests(), 2);
  EXPECT_EQ(log.count("analytics initialised"), 1);
  auto events = analyticsEvents();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["status"], "Start");
  EXPECT_EQ(events[0]["name"], "game started");
  EXPECT_TRUE(social.isInitialized());
  EXPECT_EQ(social.activationCount(), 1);
  EXPECT_EQ(log.count("tracking authorisation exists on iOS only"), 0);
}

INSTANTIATE_TEST_SUITE_P(Platforms, SdkTest,
                         ::testing::Values(RuntimePlatform::LinuxDesktop, RuntimePlatform::Android,
                                           RuntimePlatform::IOS));

TEST_F(ExtrasTest, ASecondStartUpRecordsAnActivationAtOnce) {
  Social& social = engine->subsystem<Social>();
  engine->createNode("SDK").addComponent<BrevantSDKInits>();
  frames(2);
  ASSERT_EQ(social.activationCount(), 1);
  // Social is already initialised by the first component, so the second activation must be counted
  // during addComponent, with no frame run.
  engine->createNode("SDK2").addComponent<BrevantSDKInits>();
  EXPECT_EQ(social.activationCount(), 2);
}

}  // namespace
}  // namespace ra::test
