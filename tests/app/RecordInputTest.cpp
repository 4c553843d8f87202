// --record-input: a session's input written as a script replays headless to the same world. The
// window's session is driven through the window's own input path: SDL events pushed to a window of
// SDL's dummy video driver, read by WindowInputSource, with frame times that vary as a real
// window's do.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "app/GameSession.h"
#include "app/RunOptions.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"
#include "platform/input/WindowInputSource.h"
#include "platform/store/StoreSystem.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

RunOptions quietRun(const fs::path& dir, const std::string& save) {
  RunOptions o;
  o.quiet = true;
  o.savePath = (dir / save).string();
  return o;
}

// A dummy-driver window of 540 x 960 points for WindowInputSource to read.
class DummyWindow {
 public:
  DummyWindow() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) window_ = SDL_CreateWindow("replay", 0, 0, 540, 960, 0);
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  ~DummyWindow() {
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  SDL_Window* get() const { return window_; }

  void mouse(Uint32 type, int x, int y) const {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = SDL_GetWindowID(window_);
      e.motion.x = x;
      e.motion.y = y;
    } else {
      e.button.windowID = SDL_GetWindowID(window_);
      e.button.button = SDL_BUTTON_LEFT;
      e.button.x = x;
      e.button.y = y;
    }
    SDL_PushEvent(&e);
  }
  void finger(Uint32 type, float x, float y) const {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 7;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  void key(Uint32 type, SDL_Keycode code) const {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = SDL_GetWindowID(window_);
    e.key.keysym.sym = code;
    SDL_PushEvent(&e);
  }

 private:
  SDL_Window* window_ = nullptr;
};

// What a player does in the window, frame by frame: a mouse press that starts the game and a
// drag, a finger's drag, a key press.
void pushEventsOfFrame(const DummyWindow& w, int frame) {
  if (frame == 20) w.mouse(SDL_MOUSEMOTION, 270, 480);
  if (frame == 21) w.mouse(SDL_MOUSEBUTTONDOWN, 270, 480);
  if (frame > 21 && frame < 40) w.mouse(SDL_MOUSEMOTION, 270 + 4 * (frame - 21), 480 - 3 * (frame - 21));
  if (frame == 40) w.mouse(SDL_MOUSEBUTTONUP, 342, 426);
  if (frame == 90) w.finger(SDL_FINGERDOWN, 0.4f, 0.55f);
  if (frame > 90 && frame < 110) w.finger(SDL_FINGERMOTION, 0.4f + 0.01f * float(frame - 90), 0.55f);
  if (frame == 110) w.finger(SDL_FINGERUP, 0.6f, 0.55f);
  if (frame == 130) w.key(SDL_KEYDOWN, SDLK_SPACE);
  if (frame == 133) w.key(SDL_KEYUP, SDLK_SPACE);
}

// A window's frame times: around 1/60 s, none quite alike, one slow frame.
float wallClockStep(int frame) {
  return frame == 70 ? 0.05f : (1.0f / 60.0f) * (0.7f + 0.06f * float((frame * 7) % 11));
}

std::string replayedDump(const fs::path& dir, const std::string& name, const fs::path& script) {
  RunOptions o = quietRun(dir, "save-" + name);
  o.inputFile = script.string();
  o.dumpFile = (dir / ("dump-" + name + ".json")).string();
  EXPECT_EQ(runSession(o), 0) << name;
  return readFile(o.dumpFile);
}

TEST(RecordInputTest, AWindowSessionReplaysHeadlessToTheSameDump) {
  test::TempFolder dir;
  DummyWindow window;
  ASSERT_NE(window.get(), nullptr) << SDL_GetError();
  RunOptions o = quietRun(dir.path(), "save-window");
  o.screenWidth = 540;
  o.screenHeight = 960;
  o.seed = 5;
  o.recordInputFile = (dir.path() / "recorded.json").string();
  o.dumpFile = (dir.path() / "dump-window.json").string();
  constexpr int kFrames = 200;
  {
    GameSession session(o);
    ASSERT_TRUE(session.start());
    session.engine().subsystem<InputSystem>().addSource(std::make_unique<WindowInputSource>(window.get()));
    for (int i = 0; i < kFrames; ++i) {
      pushEventsOfFrame(window, i);
      session.frame(wallClockStep(i));
    }
    ASSERT_TRUE(session.writeInputRecording());
    ASSERT_TRUE(session.writeDump());
  }
  auto recorded = InputScript::load(o.recordInputFile);
  ASSERT_TRUE(recorded) << recorded.error().message;
  const InputScript::Session& s = recorded->session();
  EXPECT_EQ(s.frames, kFrames);
  ASSERT_EQ(s.steps.size(), size_t(kFrames));
  EXPECT_EQ(s.steps[70], 0.05f);
  EXPECT_NE(s.steps[1], s.steps[2]);
  EXPECT_EQ(s.seed, 5u);
  EXPECT_EQ(s.screenWidth, 540);
  int kinds[4] = {};
  for (const auto& e : recorded->events()) ++kinds[int(e.kind)];
  EXPECT_GT(kinds[int(InputScript::Event::Kind::Pointer)], 10);
  EXPECT_GT(kinds[int(InputScript::Event::Kind::Touch)], 10);
  EXPECT_EQ(kinds[int(InputScript::Event::Kind::Key)], 2);

  // Seed, screen, frames and steps come from the file alone.
  std::string window0 = readFile(o.dumpFile);
  EXPECT_GT(window0.size(), 100u);
  EXPECT_EQ(replayedDump(dir.path(), "replay", o.recordInputFile), window0);

  // The input is what made that world: without its events the same frames end elsewhere.
  fs::path silent = dir.path() / "silent.json";
  std::ofstream(silent) << InputScript(s, {}).text();
  EXPECT_NE(replayedDump(dir.path(), "silent", silent), window0);
}

TEST(RecordInputTest, AReplayRecordsTheSameScriptAgainAndTheCommandLineOverridesTheFile) {
  test::TempFolder dir;
  std::ofstream(dir.path() / "press.json") << R"({"seed": 3, "screen": "540x960", "frames": 90,
      "store": {"Coins": 77, "CurrentIndex": 3, "HighestIndex": 3},
      "steps": [)" <<
      [] {
        std::string steps;
        for (int i = 0; i < 90; ++i) steps += (i ? ", " : "") + std::to_string(0.01 + 0.0002 * i);
        return steps;
      }() << R"(],
      "events": [{"t": 0.4, "pointer": "down", "x": 270, "y": 480},
                 {"t": 0.5, "touch": 1, "phase": "began", "x": 100, "y": 100},
                 {"t": 0.6, "pointer": "up", "x": 280, "y": 470},
                 {"t": 0.7, "touch": 1, "phase": "ended"},
                 {"t": 0.8, "key": "space", "action": "down"}]})";
  std::string texts[2];
  for (int i = 0; i < 2; ++i) {
    RunOptions o = quietRun(dir.path(), "save" + std::to_string(i));
    o.inputFile = (dir.path() / (i == 0 ? "press.json" : "again0.json")).string();
    o.recordInputFile = (dir.path() / ("again" + std::to_string(i) + ".json")).string();
    ASSERT_EQ(runSession(o), 0);
    texts[i] = readFile(o.recordInputFile);
  }
  EXPECT_EQ(texts[0], texts[1]);
  auto again = InputScript::parse(texts[0], "again0.json");
  ASSERT_TRUE(again) << again.error().message;
  EXPECT_EQ(again->session().seed, 3u);
  EXPECT_EQ(again->session().screenHeight, 960);
  EXPECT_EQ(again->session().steps.size(), 90u);
  EXPECT_EQ(again->events().size(), 5u);
  // The replay ran on the recorded store (in memory: no save folder was made) and resumed its level.
  ASSERT_TRUE(again->session().store);
  EXPECT_EQ(again->session().store->at("Coins"), 77);
  EXPECT_FALSE(fs::exists(dir.path() / "save0"));
  {
    RunOptions o = quietRun(dir.path(), "save-resumed");
    o.inputFile = (dir.path() / "press.json").string();
    GameSession session(o);
    ASSERT_TRUE(session.start());
    while (!session.finished()) session.frame();
    EXPECT_EQ(session.engine().subsystem<SceneManager>().activeSceneIndex(), 3);
    EXPECT_EQ(session.engine().subsystem<StoreSystem>().getInt("Coins", 0), 77);
  }

  // --fps and --frames say otherwise: fixed steps, and the frames asked for.
  RunOptions o = *parseRunOptions({"--input", (dir.path() / "press.json").string(), "--fps", "30", "--frames",
                                   "12", "--seed", "9", "--quiet", "--save", (dir.path() / "s").string(),
                                   "--record-input", (dir.path() / "fixed.json").string()});
  ASSERT_EQ(runSession(o), 0);
  auto fixed = InputScript::load(o.recordInputFile);
  ASSERT_TRUE(fixed) << fixed.error().message;
  EXPECT_EQ(fixed->session().frames, 12);
  EXPECT_TRUE(fixed->session().steps.empty());
  EXPECT_EQ(fixed->session().fps, 30.0f);
  EXPECT_EQ(fixed->session().seed, 9u);
  EXPECT_EQ(fixed->session().screenWidth, 540);
}

}  // namespace
}  // namespace ra
