// The toolkit in the shipped game: the playgrounds played from their input scripts the way
// `ropearm run --headless --scene N --input FILE` plays them, the developer overlay every scene
// carries, and the pull controls' load-time check.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "ToolkitFixture.h"
#include "app/GameSession.h"
#include "app/Registration.h"
#include "debug/DebugOverlay.h"
#include "debug/Tesk_Logs.h"
#include "enemies/EnemyBrain.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/TextElement.h"
#include "toolkit/MovementSwerveForwardModule.h"
#include "toolkit/PullLauncher.h"
#include "toolkit/Tesk_MouseDisplayer.h"
#include "../support/TempFolder.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

/// A quiet session of its own save folder at the scene with this file name.
class PlaygroundRun {
 public:
  PlaygroundRun(const std::string& sceneFile, const std::string& input, bool debug = false,
                bool recording = false)
      : temp_("ropearm-toolkit-" + fs::path(sceneFile).stem().string()), folder_(temp_.path()) {
    RunOptions o;
    o.scene = buildIndexOf(sceneFile);
    o.inputFile = input.empty() ? "" : std::string(RA_TEST_DATA_DIR "/data/") + input;
    o.seconds = 1000;
    o.seed = 3;
    o.savePath = folder_.string();
    o.quiet = true;
    o.debug = debug;
    if (recording) o.recordDir = (folder_ / "frames").string();  // what --record sets; nothing is drawn here
    session_ = std::make_unique<GameSession>(o);
  }
  ~PlaygroundRun() {
    session_.reset();
    DebugOverlay::setShown(false);
  }
  /// Build index of a scene by its file in the build list; -1 when it is not listed.
  static int buildIndexOf(const std::string& sceneFile) {
    std::ifstream in(std::string(RA_ASSETS_DIR) + "/scenes/build.json");
    auto scenes = nlohmann::json::parse(in)["scenes"];
    for (size_t i = 0; i < scenes.size(); ++i)
      if (scenes[i] == sceneFile) return int(i);
    return -1;
  }
  bool start() { return bool(session_->start()); }
  Engine& engine() { return session_->engine(); }
  template <class F>
  void runFor(double seconds, F&& eachFrame) {
    double until = engine().time().unscaledTime + seconds;
    while (engine().time().unscaledTime < until) {
      session_->frame();
      eachFrame();
    }
  }
  void runFor(double seconds) {
    runFor(seconds, [] {});
  }

 private:
  test::TempFolder temp_;
  fs::path folder_;
  std::unique_ptr<GameSession> session_;
};

TEST(Playgrounds, FollowTheLastLevelInTheBuildList) {
  // An unlisted playground has index -1, which is never greater than last, so a missing entry
  // fails as well.
  int last = PlaygroundRun::buildIndexOf("scenes/level5.json");
  for (const char* scene : {"scenes/playground_slingshot.json", "scenes/playground_runner.json"})
    EXPECT_GT(PlaygroundRun::buildIndexOf(scene), last) << scene;
}

TEST(Playgrounds, RunnerRunsSwervesAndJumpsFromItsScript) {
  PlaygroundRun run("scenes/playground_runner.json", "runner.input.json");
  ASSERT_TRUE(run.start());
  Node* runner = run.engine().find("Runner");
  Node* pacer = run.engine().find("Pacer");
  ASSERT_TRUE(runner && pacer);
  Vector3 start = runner->position(), pacerStart = pacer->position();
  // The extremes are collected on every frame, because the jump and the swing to the right may be
  // over by the time the run ends.
  float highest = start.y, leftmost = start.x, rightmost = start.x;
  run.runFor(3.5, [&] {
    highest = std::max(highest, runner->position().y);
    leftmost = std::min(leftmost, runner->position().x);
    rightmost = std::max(rightmost, runner->position().x);
  });
  auto* module = runner->getComponent<MovementSwerveForwardModule>();
  EXPECT_TRUE(module->isMoving);
  // More than 8 units means over 80 of those steps.
  EXPECT_GT(runner->position().z, start.z + 8);  // 0.1 per physics step from the first press on
  EXPECT_GT(rightmost, start.x + 0.2f);          // swerved right, then back left
  EXPECT_LT(runner->position().x, rightmost - 0.2f);
  EXPECT_GT(highest, start.y + 1);  // the space key jumped
  EXPECT_GT(pacer->position().z, pacerStart.z + 5);
  EXPECT_NE(pacer->position().x, pacerStart.x);  // the pacer swerves with the finger too
}

TEST(Playgrounds, SlingshotThrowsCratesAtTheEnemies) {
  PlaygroundRun run("scenes/playground_slingshot.json", "slingshot.input.json");
  ASSERT_TRUE(run.start());
  auto* launcher = run.engine().findFirst<PullLauncher>();
  ASSERT_NE(launcher, nullptr);
  run.runFor(8);
  EXPECT_EQ(launcher->Launched, 3);
  // Crates are recognised by name among the scene roots. Two of the three launched must get past z
  // = 4, so one may fall short.
  int thrownFar = 0;
  for (Node* root : run.engine().sceneRoots())
    if (root->name == "SlingCrate" && root->position().z > 4) ++thrownFar;
  EXPECT_GE(thrownFar, 2);
  // Damage is summed over the enemies because the test does not care which of them was hit.
  float damage = 0;
  for (EnemyBrain* e : run.engine().findAll<EnemyBrain>(true)) damage += e->currentDamage;
  EXPECT_GT(damage, 0);
}

TEST(DeveloperOverlay, EveryScenePutsItInItsRootList) {
  std::ifstream in(std::string(RA_ASSETS_DIR) + "/scenes/build.json");
  const nlohmann::json list = nlohmann::json::parse(in);
  for (const auto& path : list["scenes"]) {
    std::ifstream scene(std::string(RA_ASSETS_DIR) + "/" + path.get<std::string>());
    const nlohmann::json data = nlohmann::json::parse(scene);
    // Counting, instead of stopping at the first match, also catches a scene that lists the
    // overlay twice.
    int overlays = 0;
    // Nodes without a template yield the empty default and are passed over.
    for (const auto& node : data["nodes"])
      if (node.value("template", "") == "templates/debug_overlay.json") ++overlays;
    EXPECT_EQ(overlays, 1) << path;
  }
}

TEST(DeveloperOverlay, ShowsTheConsoleWithDebugAndTogglesWithF2) {
  // No input script is given, so the only key press is the one the test pushes; the debug argument
  // is what makes the canvas visible from the start.
  PlaygroundRun run("scenes/playground_runner.json", "", true);
  ASSERT_TRUE(run.start());
  run.runFor(0.2);
  Node* canvas = run.engine().find("DevOverlay/Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->activeSelf());
  Log::log("hello console");
  // The text element is brought up to date while frames run, so the message can be looked for only
  // after this.
  run.runFor(0.1);
  auto* text = run.engine().find("DevOverlay/Canvas/Console/Text")->getComponent<TextElement>();
  // The search text begins at the closing bracket, which leaves the prefix before it free to vary.
  EXPECT_NE(text->text.find("]: hello console"), std::string::npos) << text->text;
  auto* index = run.engine().find("DevOverlay/Canvas/Stepping/Index")->getComponent<TextElement>();
  // The expected number is looked up in the build list, so inserting a scene does not break this
  // check.
  EXPECT_EQ(index->text,
            "indx: " + std::to_string(PlaygroundRun::buildIndexOf("scenes/playground_runner.json")));
  run.engine().subsystem<InputSystem>().input().pushKey("f2", true);
  run.runFor(0.05);
  EXPECT_FALSE(canvas->activeSelf());
  // Hidden, the console still listens, so its text is current when it comes back.
  EXPECT_NE(Tesk_Logs::myLog.find("hello console"), std::string::npos);
}

TEST(DeveloperOverlay, RecordingRunsShowThePointerUnderTheScriptedFinger) {
  // The same script is played with and without recording, so the flag alone explains the
  // difference. Both passes use the same folder name, which works because each run is destroyed
  // before the next one is built.
  for (bool recording : {false, true}) {
    PlaygroundRun run("scenes/playground_runner.json", "runner.input.json", false, recording);
    ASSERT_TRUE(run.start());
    Tesk_MouseDisplayer* display = Tesk_MouseDisplayer::md.get();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->AllowShowing, recording);
    // The run stops about 0.1 s after the press, while the hand should be showing.
    run.runFor(0.6);  // the script presses at (540, 700) at 0.5 s
    Node* hand = run.engine().find("DevOverlay/PointerCanvas/Hand");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->activeSelf(), recording);
    if (recording) {
      EXPECT_NEAR(hand->position().y, 700, 40);
    }
  }
}

// Values the pull line cannot work with are load errors naming file and pointer: MaxPull not above
// MinPull (the pull's fraction divides by their difference), a LineDist of 0 (the point count
// divides by it).
TEST(PullControlsData, ValuesThePullCannotUseAreLoadErrorsNamingFileAndPointer) {
  registerAllTypes();
  const std::pair<const char*, const char*> cases[] = {
      {"scenes/bad_pull.json", "MaxPull must be greater than MinPull"},
      {"scenes/bad_pull_line.json", "LineDist: must be above 0"},
  };
  for (const auto& [file, reason] : cases) {
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
    Engine engine;
    auto staged = SceneLoader(engine).stageScene(file);
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
    ASSERT_FALSE(staged) << file;
    const std::string& m = staged.error().message;
    EXPECT_NE(m.find(std::string(file) + ": /nodes/0/children/0/components/0"), std::string::npos) << m;
    EXPECT_NE(m.find(reason), std::string::npos) << m;
    EXPECT_TRUE(engine.sceneRoots().empty());
  }
}

}  // namespace
}  // namespace ra::test
