// The on-screen console and the scene-stepping panel, on the small build list of tests/debug.
#include <gtest/gtest.h>

#include "debug/DebugTypes.h"
#include "debug/Tesk_DebugManager.h"
#include "debug/Tesk_Logs.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UiTypes.h"

namespace ra {
namespace {

constexpr float kFrame = 1 / 60.0f;

class ConsoleTest : public ::testing::Test {
 protected:
  // myLog is static and outlives each test's engine, so it is emptied here; otherwise a console
  // would start with the text of the test before.
  void SetUp() override {
    Log::setStdout(false);
    Tesk_Logs::myLog.clear();
  }
  void TearDown() override { Log::setStdout(true); }

  Tesk_Logs& console(bool active = true) {
    // The node starts inactive so that LogText is set before the component first becomes active.
    // Passing false leaves it that way.
    Node& n = engine.createNode("Console", nullptr, false);
    auto& c = n.addComponent<Tesk_Logs>();
    c.LogText = &n.createChild("Text").addComponent<TextElement>();
    n.setActive(active);
    return c;
  }
  // The label is read only after a frame has run, which gives the console its chance to copy the
  // log into it. Each call therefore also moves the game time on by 1/60 s.
  std::string shown(Tesk_Logs& c) {
    engine.frame(kFrame);
    return c.LogText->text;
  }

  Engine engine;
};

TEST(ConsoleStamp, TheFirstThreeCharactersOfTheGameTime) {
  struct Case {
    float seconds;
    const char* stamp;
  };
  // The time is cut, not rounded, so 12.3 keeps its bare point as "12." and 1234.5 becomes "123".
  // Texts shorter than three characters stay as they are.
  for (Case c : {Case{4.71f, "4.7"}, Case{12.3f, "12."}, Case{245.6f, "245"}, Case{0, "0"}, Case{0.5f, "0.5"},
                 Case{7, "7"}, Case{1234.5f, "123"}})
    EXPECT_EQ(Tesk_Logs::timeStamp(c.seconds), c.stamp) << c.seconds;
}

TEST_F(ConsoleTest, EntriesShowTheirTimeAndExceptionsTheirTrace) {
  Tesk_Logs& c = console();
  // The frame inside shown() moves this to about 4.73, which still gives the stamp 4.7 for the
  // later entries.
  engine.time().time = 4.71;
  Log::warning("x");
  EXPECT_EQ(shown(c), "\n [4.7]: x");
  // The trace follows on a line of its own, without a stamp.
  Log::exception("boom", "  at Thrower.Throw()");
  Log::log("third");
  EXPECT_EQ(shown(c), "\n [4.7]: x\n [4.7]: boom\n  at Thrower.Throw()\n [4.7]: third");
}

TEST_F(ConsoleTest, MessagesWhileDisabledNeverAppear) {
  Tesk_Logs& c = console();
  Log::log("one");
  // What is logged while the component is off is dropped, not held back until it is on again;
  // entries from before stay.
  c.setEnabled(false);
  Log::log("lost");
  c.setEnabled(true);
  Log::log("two");
  std::string text = shown(c);
  EXPECT_NE(text.find("one"), std::string::npos);
  EXPECT_EQ(text.find("lost"), std::string::npos);
  EXPECT_LT(text.find("one"), text.find("two"));
}

TEST_F(ConsoleTest, KeepsOnlyTheNewestEntriesSoTheTextStaysBounded) {
  Tesk_Logs& c = console();
  const size_t limit = Tesk_Logs::kMaxEntries;
  // 250 messages too many push out m0 to m249, so m250 is the oldest one left. No frame has run
  // yet, hence the stamp [0].
  for (size_t i = 0; i < limit + 250; ++i) Log::log("m" + std::to_string(i));
  ASSERT_EQ(c.myLogQueue.size(), limit);
  EXPECT_EQ(c.myLogQueue.front(), "\n [0]: m250");
  EXPECT_EQ(c.myLogQueue.back(), "\n [0]: m" + std::to_string(limit + 249));
  // Entries of equal length make the size of the joined text predictable: once 3000 of them have
  // replaced the whole queue, myLog must be exactly limit entries long.
  for (int i = 0; i < 3000; ++i) Log::log("m1000");
  EXPECT_EQ(c.myLogQueue.size(), limit);
  EXPECT_EQ(Tesk_Logs::myLog.size(), limit * std::string("\n [0]: m1000").size());
  EXPECT_EQ(shown(c), Tesk_Logs::myLog);
}

TEST_F(ConsoleTest, ANewConsoleShowsTheOldHistoryUntilItsOwnFirstMessage) {
  Tesk_Logs& first = console();
  Log::log("before the load");
  // Destruction waits for the end of a frame, so one is run before the second console is made.
  first.node().destroy();
  engine.frame(kFrame);
  Tesk_Logs& second = console();
  std::string inherited = shown(second);
  // rfind with position 0 tests whether the text begins with this prefix.
  EXPECT_EQ(inherited.rfind("\n [", 0), 0u);
  EXPECT_NE(inherited.find("]: before the load"), std::string::npos);
  Log::log("after");
  // The first message rebuilds the text from the entries this console has received itself, and the
  // inherited text is gone.
  EXPECT_EQ(shown(second).find("before"), std::string::npos);
}

// Runs real scene loads on the fixture build list, which has indices 0 to 2. The component types
// are registered and the asset root is switched before any scene is loaded; both are needed to
// read the scene files.
class SceneSteppingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    registerUiTypes();
    registerDebugTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
    engine = std::make_unique<Engine>();
  }
  void TearDown() override {
    // The engine goes first, while the root still points to the assets it was using.
    engine.reset();
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  }
  SceneManager& scenes() { return engine->subsystem<SceneManager>(); }
  // Looked up anew on every call, because a scene load replaces the manager; a reference kept
  // across a load would dangle.
  Tesk_DebugManager& manager() { return *engine->findFirst<Tesk_DebugManager>(); }
  std::unique_ptr<Engine> engine;
};

TEST_F(SceneSteppingTest, ShowsTheIndexAndStepsWithinTheBuildList) {
  ASSERT_TRUE(scenes().loadSceneNow(1));
  engine->frame(kFrame);
  EXPECT_EQ(manager().SceneNum->text, "indx: 1");
  manager().nextScene();
  // nextScene() only asks for the change, and this frame carries it out. The new scene's own
  // manager needs the next frame to write its label.
  engine->frame(kFrame);
  EXPECT_EQ(scenes().activeSceneIndex(), 2);
  engine->frame(kFrame);
  EXPECT_EQ(manager().SceneNum->text, "indx: 2");
  // The index is the same after a reload, so only a different node shows that the scene was built
  // again.
  Node* before = engine->find("Debug");
  manager().ReloadScene();
  engine->frame(kFrame);
  EXPECT_EQ(scenes().activeSceneIndex(), 2);
  EXPECT_NE(engine->find("Debug"), before);
  manager().previousScene();
  engine->frame(kFrame);
  EXPECT_EQ(scenes().activeSceneIndex(), 1);
}

TEST_F(SceneSteppingTest, IndicesPastEitherEndAreRefusedAndTheSceneStays) {
  struct Case {
    int start;
    bool next;
    const char* refused;
  };
  for (Case c : {Case{0, false, "build index -1"}, Case{2, true, "build index 3"}}) {
    ASSERT_TRUE(scenes().loadSceneNow(c.start));
    // Kept to show that a refused step leaves the very same nodes in place, instead of reloading
    // the scene.
    Node* scene = engine->find("Debug");
    // Created after the load and anew for each case, so the count of one line below covers this
    // step alone.
    LogCapture log;
    Log::setStdout(false);
    if (c.next)
      manager().nextScene();
    else
      manager().previousScene();
    engine->frame(kFrame);
    Log::setStdout(true);
    EXPECT_EQ(scenes().activeSceneIndex(), c.start);
    EXPECT_EQ(engine->find("Debug"), scene);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].kind, LogKind::Error);
    EXPECT_NE(log.lines()[0].message.find(c.refused), std::string::npos) << log.lines()[0].message;
  }
}

}  // namespace
}  // namespace ra
