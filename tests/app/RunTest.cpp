/*
 * Tests option parsing and then whole game sessions run from a scripted input file. Each session
 * test writes its script into a temporary folder, builds options that point there, starts a
 * GameSession and, if it starts, steps it until finished. Results are read from the active scene,
 * a game event, and the analytics and dump files the run leaves in that folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "flow/GameManager.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "../support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;

// The order of the members matters: path is initialized from folder, so folder must be declared
// first.
struct TempDir {
  test::TempFolder folder;
  fs::path path = folder.path();
  explicit TempDir(const std::string& name) : folder("ropearm-" + name) {}
};

// A file that cannot be opened gives an empty string, not an error, so callers have to check for
// content themselves.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(RunOptionsTest, BadArgumentsNameTheOption) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Each error is matched as a part of the message. The limits on seconds follow from the largest
  // frame count: 2147483647 / 60 is 35791394 whole seconds, and at 10 fps it is 214748364.
  const Case cases[] = {
      {{"--frames"}, "--frames: expected N"},
      {{"--frames", "-3"}, "--frames -3: expected a frame count from 0 to 2147483647"},
      {{"--frames", "3000000000"}, "--frames 3000000000: expected a frame count from 0 to 2147483647"},
      {{"--seconds", "abc"}, "--seconds abc: expected seconds >= 0"},
      // Beyond what the frame counter holds: refused, not run as 0 frames.
      {{"--seconds", "1e9"}, "--seconds: expected seconds from 0 to 35791394 at 60 fps"},
      {{"--fps", "10", "--seconds", "1e9"}, "--seconds: expected seconds from 0 to 214748364 at 10 fps"},
      {{"--fps", "0"}, "--fps 0: expected frames per second in 1..1000"},
      {{"--screen", "1080"}, "--screen 1080: expected WIDTHxHEIGHT"},
      {{"--scene", "x"}, "--scene x: expected a build index >= 0 or a scene file; no file \"x\""},
      {{"--scene", "-1"}, "--scene -1: expected a build index >= 0 or a scene file"},
      {{"--save", ""}, "--save \"\": expected a folder, found an empty word"},
      {{"--platform", "windows"}, "--platform windows: expected linux, ios or android"},
      {{"--bogus"}, "unknown option --bogus"},
      {{"--frames", "3", "--seconds", "1"}, "--frames and --seconds exclude each other"},
      {{"--headless", "--screenshot", "a.png"}, "--screenshot, --record and --shots need --offscreen"},
      {{"--audio-out", "a.wav"}, "--audio-out needs --offscreen"},
  };
  for (const Case& c : cases) {
    auto r = parseRunOptions(c.args);
    ASSERT_FALSE(r) << c.error;
    EXPECT_NE(r.error().message.find(c.error), std::string::npos) << r.error().message;
  }
  auto ok =
      parseRunOptions({"--headless", "--scene", "2", "--frames", "5", "--screen", "540x960", "--seed", "7"});
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->scene, 2);
  EXPECT_EQ(*ok->frames, 5);
  EXPECT_EQ(ok->screenWidth, 540);
  EXPECT_EQ(ok->seed, 7u);
}

// A press in the middle of the screen, on the start overlay of the first level.
const char* kPressScript = R"([{"t": 1.0, "pointer": "down", "x": 540, "y": 960},
                              {"t": 1.1, "pointer": "move", "x": 600, "y": 1100},
                              {"t": 1.3, "pointer": "up"}])";

// At 60 fps, 120 frames last 2 seconds, which leaves room for the press script's last event at
// 1.3.
RunOptions headless(const fs::path& dir, const std::string& input) {
  RunOptions o;
  o.quiet = true;
  o.savePath = (dir / "save").string();
  o.inputFile = input;
  o.frames = 120;
  return o;
}

TEST(RunTest, StartUpSceneHandsOverToTheFirstLevelAndAPressStartsIt) {
  TempDir dir("startup");
  std::ofstream(dir.path / "input.json") << kPressScript;
  LogCapture log;
  int started = 0;
  // The handler holds a reference to the local counter while the event is static, so it must be
  // removed before this test returns.
  int id = GameManager::onGameStartedEvent.add([&] { ++started; });
  {
    GameSession session(headless(dir.path, (dir.path / "input.json").string()));
    ASSERT_TRUE(session.start());
    while (!session.finished()) session.frame();
    EXPECT_EQ(session.engine().subsystem<SceneManager>().activeSceneIndex(), 1);
  }
  GameManager::onGameStartedEvent.remove(id);
  EXPECT_EQ(started, 1);
  std::string events = readFile(dir.path / "save" / "analytics-events.jsonl");
  EXPECT_NE(events.find("game started"), std::string::npos) << events;
}

TEST(RunTest, TwoRunsOfOneSceneAndInputGiveIdenticalDumps) {
  TempDir dir("determinism");
  std::ofstream(dir.path / "input.json") << kPressScript;
  std::string dumps[2];
  for (int i = 0; i < 2; ++i) {
    // Both runs save to the same folder. Without clearing it, the second would start from what the
    // first stored; the input script lies beside it and survives.
    fs::remove_all(dir.path / "save");
    RunOptions o = headless(dir.path, (dir.path / "input.json").string());
    o.seed = 42;
    o.dumpFile = (dir.path / ("dump" + std::to_string(i) + ".json")).string();
    GameSession session(o);
    ASSERT_TRUE(session.start());
    while (!session.finished()) session.frame();
    ASSERT_TRUE(session.writeDump());
    dumps[i] = readFile(o.dumpFile);
  }
  // Two missing dumps would both read as empty and compare equal, so the size is checked first.
  EXPECT_GT(dumps[0].size(), 100u);
  EXPECT_EQ(dumps[0], dumps[1]);
}

TEST(RunTest, BadInputScriptIsAnErrorBeforeAnythingRuns) {
  TempDir dir("badinput");
  std::ofstream(dir.path / "input.json") << R"([{"t": 1, "pointer": "sideways"}])";
  GameSession session(headless(dir.path, (dir.path / "input.json").string()));
  // The script is refused by start itself, before a frame is stepped, and the message gives the
  // zero-based position of the bad event.
  auto r = session.start();
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("event 0"), std::string::npos) << r.error().message;
}

}  // namespace
}  // namespace ra
