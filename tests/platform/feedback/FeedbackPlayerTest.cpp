/*
 * Covers the two ways to group feedbacks: a FeedbackPlayer that owns its feedback objects, and a
 * FeedbackList that points to feedback components on nodes. The recording feedbacks write their
 * hooks to a journal and start an endless ticking sequence on play, so the journal shows which
 * hooks ran and in what order, and the ticks show whether a sequence is still alive. Hosted
 * sequences run on the player and legacy ones on the feedback component itself, so
 * runningSequenceCount() is asked of different objects.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/LegacyFeedback.h"
#include "platform/feedback/VibrationFeedback.h"
#include "platform/services/Device.h"

namespace ra {
namespace {

constexpr float kDt = 1 / 60.0f;

/// Records its hooks into a shared journal and, on play, starts a sequence that ticks each frame.
struct Journal {
  std::vector<std::string> lines;
};

// Waits before it counts, so ticks stays 0 during the play itself and grows by one per frame from
// then on. It never returns: it runs until it is stopped, and the counter must live as long.
Sequence ticking(int* ticks) {
  for (;;) {
    co_await NextFrame{};
    ++*ticks;
  }
}

struct RecordingHosted : PlayerFeedback {
  Journal* j = nullptr;
  std::string name;
  int ticks = 0;
  void CustomInitialization(FeedbackPlayer& owner) override {
    j->lines.push_back(name + " init " + owner.node().name);
  }
  void CustomPlayFeedback(Vector3 p, float intensity) override {
    // Whole numbers keep the lines free of float formatting: x = 3 with intensity 0.5 gives "play
    // 3 5", and intensity 1 prints as 10.
    j->lines.push_back(name + " play " + std::to_string(int(p.x)) + " " +
                       std::to_string(int(intensity * 10)));
    startSequence(ticking(&ticks));
  }
  void CustomStopFeedback(Vector3 p, float i) override {
    j->lines.push_back(name + " stop");
    // The override replaces the base's stop handling, so that has to be called explicitly.
    PlayerFeedback::CustomStopFeedback(p, i);
  }
};

// Has no stop hook of its own, so the tests see a stop only by the ticks standing still.
struct RecordingLegacy : LegacyFeedback {
  Journal* j = nullptr;
  int ticks = 0;
  void CustomInitialization(Component&) override { j->lines.push_back(node().name + " init"); }
  void CustomPlayFeedback(Vector3, float) override {
    j->lines.push_back(node().name + " play");
    startSequence(ticking(&ticks));
  }
};

std::unique_ptr<RecordingHosted> hosted(Journal& j, std::string name, bool active = true) {
  auto f = std::make_unique<RecordingHosted>();
  // Must be set before the feedback is initialised, because the hooks write through this pointer
  // unchecked.
  f->j = &j;
  f->name = std::move(name);
  f->Active = active;
  return f;
}

struct PlayerFixture : ::testing::Test {
  Journal j;  // outlives the engine: disabling at teardown still writes to it
  Engine engine;
};

TEST_F(PlayerFixture, HostedFeedbacksPlayInOrderWithTheirActiveSwitch) {
  Node& n = engine.createNode("FB_Death");
  auto& player = n.addComponent<FeedbackPlayer>();
  auto& a = player.addFeedback(hosted(j, "a"));
  player.addFeedback(hosted(j, "off", false));
  auto& b = player.addFeedback(hosted(j, "b"));
  player.Play({3, 0, 0}, 0.5f);
  // Initialisation runs once, at the first play when that comes before the first frame.
  std::vector<std::string> expected{"a init FB_Death", "off init FB_Death", "b init FB_Death", "a play 3 5",
                                    "b play 3 5"};
  // The inactive feedback is initialised like the others but has no play line.
  EXPECT_EQ(j.lines, expected);
  engine.frame(kDt);
  engine.frame(kDt);
  EXPECT_EQ(a.ticks, 2);
  EXPECT_EQ(player.runningSequenceCount(), 2u);  // the sequences belong to the player
  EXPECT_EQ(player.getFeedback<RecordingHosted>(), &a);
  // The lookup by type counts the inactive feedback too.
  EXPECT_EQ(player.getFeedbacks<RecordingHosted>().size(), 3u);

  j.lines.clear();
  player.Stop();
  // Stop reaches all three, including the one that never played.
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a stop", "off stop", "b stop"}));
  engine.frame(kDt);
  EXPECT_EQ(a.ticks, 2);
  EXPECT_EQ(b.ticks, 2);
  EXPECT_EQ(player.runningSequenceCount(), 0u);
}

TEST_F(PlayerFixture, StoppingOneFeedbackLeavesTheOthersRunning) {
  auto& player = engine.createNode("P").addComponent<FeedbackPlayer>();
  auto& a = player.addFeedback(hosted(j, "a"));
  auto& b = player.addFeedback(hosted(j, "b"));
  player.Play({}, 1);
  // Comes before the first frame, so a's sequence ends without a single tick while b's goes on.
  a.stop({}, 1);
  engine.frame(kDt);
  EXPECT_EQ(a.ticks, 0);
  EXPECT_EQ(b.ticks, 1);
}

TEST_F(PlayerFixture, InactivePlayerPlaysNothingAndDisablingEndsItsSequences) {
  Node& n = engine.createNode("P");
  auto& player = n.addComponent<FeedbackPlayer>();
  auto& a = player.addFeedback(hosted(j, "a"));
  engine.frame(kDt);  // first frame: initialisation
  EXPECT_EQ(j.lines, (std::vector<std::string>{"a init P"}));
  player.Play({}, 1);
  n.setActive(false);
  // Disabling the node stops its feedbacks at once, without waiting for a frame.
  EXPECT_EQ(j.lines.back(), "a stop");
  player.Play({}, 1);
  engine.frame(kDt);
  EXPECT_EQ(a.ticks, 0);
  // Only the Play before the disabling left a line; the one on the inactive node did nothing.
  EXPECT_EQ(std::count(j.lines.begin(), j.lines.end(), "a play 0 10"), 1);
}

TEST_F(PlayerFixture, LegacyFeedbacksRunTheirOwnSequences) {
  Node& root = engine.createNode("Feedbacks");
  auto& list = root.addComponent<FeedbackList>();
  auto& one = root.createChild("Shake").addComponent<RecordingLegacy>();
  auto& two = root.createChild("Off").addComponent<RecordingLegacy>();
  auto& three = root.createChild("Flash").addComponent<RecordingLegacy>();
  for (auto* f : {&one, &two, &three}) {
    // Each needs its journal before list.Play(), which triggers the init hooks.
    f->j = &j;
    list.Feedbacks.emplace_back(f);
  }
  // Switched off, it is still initialised but not played, as the expected lines show.
  two.Active = false;
  list.Play({1, 2, 3}, 1);
  EXPECT_EQ(j.lines,
            (std::vector<std::string>{"Shake init", "Off init", "Flash init", "Shake play", "Flash play"}));
  // Each legacy feedback runs its own sequence, and the list holds none.
  EXPECT_EQ(one.runningSequenceCount(), 1u);
  EXPECT_EQ(list.runningSequenceCount(), 0u);
  engine.frame(kDt);
  EXPECT_EQ(one.ticks, 1);
  EXPECT_EQ(list.lastPlayPosition(), (Vector3{1, 2, 3}));
  list.Stop();
  engine.frame(kDt);
  // Still 1 after another frame, so the list's Stop() ended a sequence that runs on another
  // component.
  EXPECT_EQ(one.ticks, 1);
  EXPECT_EQ(three.ticks, 1);
}

TEST_F(PlayerFixture, EmptyLegacyListTakesTheFeedbacksOnItsNode) {
  Node& n = engine.createNode("Feedbacks");
  auto& list = n.addComponent<FeedbackList>();
  n.addComponent<RecordingLegacy>().j = &j;
  n.addComponent<VibrationFeedbackComponent>();
  // Feedbacks is still empty here; playing fills it with the two feedback components on the same
  // node.
  list.Play();
  EXPECT_EQ(list.Feedbacks.size(), 2u);
  EXPECT_EQ(engine.subsystem<Device>().vibrationCount(), 1);
}

TEST_F(PlayerFixture, VibrationFeedbackVibratesOncePerPlay) {
  auto& player = engine.createNode("P").addComponent<FeedbackPlayer>();
  player.addFeedback(std::make_unique<VibrationFeedback>());
  player.Play();
  player.Play();
  // Two plays without any frame between or after: the vibration happens inside Play().
  EXPECT_EQ(engine.subsystem<Device>().vibrationCount(), 2);
}

}  // namespace
}  // namespace ra
