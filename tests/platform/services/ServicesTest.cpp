/*
 * Runs the analytics, social and device services on a real Engine and checks what they leave
 * behind: JSON lines files, log messages and counters. The fixture points both events files into a
 * temporary folder and captures the log, and the tests read the files back after acting. Answers
 * that arrive later are driven by engine.frame, so those tests check the state both before and
 * after a frame.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Social.h"
#include "../../support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1 / 60.0f;

// Parses one JSON value per line. A blank or torn line makes parse throw, which fails the test; a
// file that cannot be opened gives an empty vector, so callers assert the size before they index.
std::vector<nlohmann::json> readLines(const fs::path& p) {
  std::vector<nlohmann::json> out;
  std::ifstream in(p);
  for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
  return out;
}

// Members initialise in declaration order: the service references come from engine and dir comes
// from temp, so they must stay below them.
struct ServicesFixture : ::testing::Test {
  Engine engine;
  // The running test's name goes into the folder name. GoogleTest builds a fixture while its test
  // is current, so current_test_info() is not null here.
  test::TempFolder temp{std::string("ra-services-") +
                        ::testing::UnitTest::GetInstance()->current_test_info()->name()};
  fs::path dir = temp.path();
  Analytics& analytics = engine.subsystem<Analytics>();
  Social& social = engine.subsystem<Social>();
  LogCapture log;
  void SetUp() override {
    fs::remove_all(dir);  // the events files make their folders
    analytics.setEventsFile(dir / "nested" / "analytics.jsonl");
    social.setEventsFile(dir / "social.jsonl");
  }
};

TEST_F(ServicesFixture, EventsBeforeInitialisationWaitAndAreWrittenInOrder) {
  analytics.newProgressionEvent(ProgressionStatus::Start, "game started");
  analytics.newProgressionEvent(ProgressionStatus::Fail, "level 3");
  EXPECT_FALSE(fs::exists(analytics.eventsFile()));
  EXPECT_EQ(analytics.pendingCount(), 2u);
  analytics.initialize();
  analytics.initialize();  // the second request counts as the first
  analytics.newProgressionEvent(ProgressionStatus::Complete, "progression01");
  auto lines = readLines(analytics.eventsFile());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["status"], "Start");
  EXPECT_EQ(lines[0]["name"], "game started");
  EXPECT_EQ(lines[1]["status"], "Fail");
  EXPECT_EQ(lines[2]["status"], "Complete");
  EXPECT_EQ(lines[2]["name"], "progression01");
  // Events queued before initialisation carry the same session as those written after it.
  EXPECT_EQ(lines[0]["session"], lines[2]["session"]);
  EXPECT_EQ(lines[0]["session"].get<std::string>().size(), 32u);
  // Less or equal, because two events can fall on the same clock reading.
  EXPECT_LE(lines[0]["time"].get<int64_t>(), lines[2]["time"].get<int64_t>());
  // The log line counts real initialisations, while initializeRequests counts every call, so two
  // calls give 1 and 2.
  EXPECT_EQ(log.count("analytics initialised"), 1);
  EXPECT_EQ(analytics.initializeRequests(), 2);
}

TEST_F(ServicesFixture, UnwritableFileKeepsEventsForTheNextAttempt) {
  fs::create_directories(dir);
  // The temporary stream closes at the end of this statement, so the file exists before its path
  // is used as a folder. A regular file cannot have children, so the write fails whatever the
  // user's permissions.
  std::ofstream(dir / "blocker") << "a file where a folder should be";
  analytics.setEventsFile(dir / "blocker" / "analytics.jsonl");
  analytics.initialize();
  analytics.newProgressionEvent(ProgressionStatus::Start, "game started");
  EXPECT_TRUE(log.contains("blocker"));
  EXPECT_EQ(analytics.pendingCount(), 1u);
  analytics.setEventsFile(dir / "ok.jsonl");
  // The kept event goes out ahead of this one, so the new file holds two lines, oldest first.
  analytics.newProgressionEvent(ProgressionStatus::Complete, "progression01");
  auto lines = readLines(dir / "ok.jsonl");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["name"], "game started");
}

TEST_F(ServicesFixture, TrackingAuthorisationAnswersOnIOSOnly) {
  std::vector<TrackingAuthorization> answers;
  auto listener = [&](TrackingAuthorization a) { answers.push_back(a); };
  analytics.requestTrackingAuthorization(listener);
  engine.frame(kDt);
  EXPECT_TRUE(answers.empty());
  EXPECT_TRUE(log.contains("iOS only"));

  engine.subsystem<Device>().setPlatform(RuntimePlatform::IOS);
  analytics.setTrackingAnswer(TrackingAuthorization::Denied);
  analytics.requestTrackingAuthorization(listener);
  EXPECT_TRUE(answers.empty());  // the dialog answers on a later frame
  engine.frame(kDt);
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], TrackingAuthorization::Denied);
  // A further frame must not deliver the same answer again.
  engine.frame(kDt);
  EXPECT_EQ(answers.size(), 1u);
}

TEST_F(ServicesFixture, TrackingAnswerSkipsADestroyedListener) {
  engine.subsystem<Device>().setPlatform(RuntimePlatform::IOS);
  Node& n = engine.createNode("SDK");
  int calls = 0;
  // The node passed last ties the listener to its lifetime: the scene unloads before the frame
  // that would answer, so the call is dropped.
  analytics.requestTrackingAuthorization([&](TrackingAuthorization) { ++calls; }, &n);
  engine.unloadScene();
  engine.frame(kDt);
  EXPECT_EQ(calls, 0);
}

TEST_F(ServicesFixture, SocialInitialisesLaterAndRecordsActivations) {
  int done = 0;
  // The callback records an activation itself, so the service must already count as initialised
  // when it runs.
  social.initialize([&] {
    ++done;
    social.activateApp();
  });
  EXPECT_FALSE(social.isInitialized());
  // Refused rather than queued, unlike an early analytics event: only the callback's call and the
  // later one reach the file, giving two lines and a count of 2.
  social.activateApp();  // too early
  EXPECT_TRUE(log.contains("before initialisation"));
  engine.frame(kDt);
  EXPECT_TRUE(social.isInitialized());
  EXPECT_EQ(done, 1);
  social.activateApp();
  auto lines = readLines(social.eventsFile());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "activate_app");
  EXPECT_EQ(social.activationCount(), 2);
}

TEST_F(ServicesFixture, VibrationIsALogLineAndACount) {
  Device& d = engine.subsystem<Device>();
  int rumbles = 0;
  d.setVibrationBackend([&] { ++rumbles; });
  d.vibrate();
  d.vibrate();
  EXPECT_EQ(d.vibrationCount(), 2);
  EXPECT_EQ(rumbles, 2);
  EXPECT_EQ(log.count("device vibration"), 2);
}

// Names match by exact case, so "iOS" fails where "ios" parses. The platform in a failing row is a
// filler and is not compared.
TEST(DeviceTest, PlatformNamesParse) {
  struct Case {
    const char* name;
    bool ok;
    RuntimePlatform p;
  } cases[] = {{"linux", true, RuntimePlatform::LinuxDesktop},
               {"ios", true, RuntimePlatform::IOS},
               {"android", true, RuntimePlatform::Android},
               {"iOS", false, {}},
               {"", false, {}}};
  for (const Case& c : cases) {
    auto r = parseRuntimePlatform(c.name);
    EXPECT_EQ(r.ok(), c.ok) << c.name;
    if (c.ok) {
      EXPECT_EQ(*r, c.p);
    } else {
      EXPECT_NE(r.error().message.find("expected linux, ios or android"), std::string::npos);
    }
  }
  Engine engine;
  EXPECT_EQ(engine.subsystem<Device>().platform(), RuntimePlatform::LinuxDesktop);
}

}  // namespace
}  // namespace ra
