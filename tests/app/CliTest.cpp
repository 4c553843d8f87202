// The command line as a user meets it: help for every command, bad arguments and bad data each
// exit non-zero with a message that names what is wrong, and the designer's loop (a scene file
// outside the build list, reloading from disk, check on shell paths).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/Cli.h"
#include "app/ErrorBanner.h"
#include "app/GameSession.h"
#include "app/SceneReload.h"
#include "app/TypesCommand.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "flow/GameManager.h"
#include "platform/data/SceneManager.h"
#include "platform/store/StoreSystem.h"
#include "platform/render/RenderSystem.h"
#include "../support/TempFolder.h"

namespace ra {
namespace {

namespace fs = std::filesystem;

// What one command leaves behind. The two streams stay apart so a test can tell a result on
// standard output from an error on standard error.
struct Outcome {
  int status;
  std::string out, err;
};

// Runs the command line in this process with std::cout and std::cerr captured.
Outcome cli(std::vector<std::string> args) {
  args.insert(args.begin(), "ropearm");
  // The pointers lead into the strings held by args, so args must not change between this loop and
  // the end of runCli.
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  std::ostringstream out, err;
  auto* oldOut = std::cout.rdbuf(out.rdbuf());
  auto* oldErr = std::cerr.rdbuf(err.rdbuf());
  int status = runCli(static_cast<int>(argv.size()), argv.data());
  // The old buffers go back before out and err are destroyed; otherwise std::cout and std::cerr
  // would go on writing into dead objects.
  std::cout.rdbuf(oldOut);
  std::cerr.rdbuf(oldErr);
  return {status, out.str(), err.str()};
}

// A file that cannot be opened reads as an empty string, so the failure shows in the comparison or
// JSON parse that follows, not here.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Replaces the whole file and creates its folders as needed. The stream is a temporary, so it is
// flushed and closed when the statement ends and the next command reads the full text.
void writeFile(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary | std::ios::trunc) << text;
}

// A scratch folder per test, and the asset root put back afterwards (the database is one per
// process).
class CliTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Held by pointer because the folder's name comes from the running test, which is known here
    // and not when the member is declared.
    temp = std::make_unique<test::TempFolder>(
        "ropearm-cli-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    dir = temp->path();
  }
  void TearDown() override {
    // The root goes back before the folder is deleted, so the database does not stay pointed at a
    // copy of the assets that is gone.
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
    temp.reset();
  }
  /// A copy of the shipped assets that a test may break.
  fs::path copyAssets() {
    // Call it once per test: without an overwrite option fs::copy throws on files that already
    // exist.
    fs::path to = dir / "assets";
    fs::copy(RA_ASSETS_DIR, to, fs::copy_options::recursive);
    return to;
  }
  /// Adds an unknown key to the first node of a scene file.
  static void breakScene(const fs::path& file) {
    // The result is still well-formed JSON, so it gets past the parser and fails on the key
    // itself. That is why the tests expect the path /nodes/0/bogusKey in the message.
    auto j = nlohmann::json::parse(readFile(file));
    j["nodes"][0]["bogusKey"] = 1;
    writeFile(file, j.dump(2));
  }
  // Names the folder without creating it. Passing it to each run keeps the store inside the test's
  // scratch folder.
  std::string save() const { return (dir / "save").string(); }
  std::unique_ptr<test::TempFolder> temp;
  fs::path dir;
};

TEST_F(CliTest, EveryCommandPrintsItsUsageForHelp) {
  // Each pair is a command line and a piece of the text it must print. "play" expects the usage of
  // "run", since it is another name for the same command.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--help"}, "ropearm check [--assets DIR] [FILES...]"},
      {{"run", "--help"}, "usage: ropearm run"},
      {{"play", "--help"}, "usage: ropearm run"},
      {{"check", "--help"}, "usage: ropearm check"},
      {{"store", "--help"}, "usage: ropearm store list"},
      {{"types", "--help"}, "usage: ropearm types"},
  };
  for (const auto& [args, usage] : cases) {
    Outcome o = cli(args);
    EXPECT_EQ(o.status, 0) << args[0] << " " << o.err;
    EXPECT_NE(o.out.find(usage), std::string::npos) << args[0] << ":\n" << o.out;
  }
  // The help of run lists every option, the environment and the exit codes.
  Outcome run = cli({"run", "--help"});
  for (const char* word : {"--window", "--platform", "--quiet", "--record-every", "--at", "--assets",
                           "RA_ASSETS", "F5", "Exit status"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
}

TEST_F(CliTest, BadArgumentsExitTwoAndBadPathsExitOneWithTheirMessage) {
  // An ordinary file, to be given where a folder is expected.
  writeFile(dir / "plain-file", "x");
  // 300 characters exceed the 255 bytes that common Linux file systems allow in a name, so looking
  // the path up fails with an error of its own instead of "not found".
  const std::string longName(300, 'n');
  // A full device behind a link of the test's own, so nothing of the system's /dev is at stake.
  const std::string full = (dir / "full").string(), fullLink = full + " (a link to /dev/full)";
  // /dev/full answers each write with "No space left on device", which tests a full disk without
  // filling one. The messages must name both the link and its target.
  fs::create_symlink("/dev/full", full);
  // A command line that is fine as it stands. A case adds one bad option to it, so the failure can
  // be put down to that option.
  const std::vector<std::string> run = {"run", "--frames", "1", "--quiet", "--save", save()};
  // The same with a tiny offscreen picture, for the cases that write a screenshot or sound.
  const std::vector<std::string> offscreen = {"run", "--offscreen", "--frames", "1", "--screen", "16x16",
                                              "--quiet", "--save", save()};
  // Takes the words by value, so the shared base lines stay unchanged from case to case.
  auto with = [](std::vector<std::string> words, std::initializer_list<std::string> more) {
    words.insert(words.end(), more);
    return words;
  };
  // Status 2 stands for a command line refused for what it says, such as an unknown word or a
  // scene that does not exist. Status 1 stands for one that was accepted and then failed on a
  // folder, a file or the play itself.
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // The limits belong together: the largest frame count is 2147483647, and at 60 frames a second
  // that is 2147483647 / 60 = 35791394 whole seconds. The value 99999999999 is beyond both, so it
  // must be refused, not wrapped to a smaller number.
  const Case cases[] = {
      {{"frobnicate"}, 2, "unknown command \"frobnicate\""},
      {{"run", "--seconds", "99999999999"}, 2, "expected seconds from 0 to 35791394 at 60 fps"},
      {{"run", "--frames", "99999999999"}, 2, "expected a frame count from 0 to 2147483647"},
      {{"run", "--save", ""}, 2, "--save \"\": expected a folder"},
      {{"run", "--scene", (dir / "missing.json").string()}, 2, "no file"},
      {{"check", "--bogus"}, 2, "unknown option --bogus"},
      {{"types", "EnemiesHoldr"}, 2, "unknown type \"EnemiesHoldr\" (did you mean EnemiesHolder?)"},
      {{"store", "list", "--save", (dir / "plain-file").string()}, 1, "is not a folder"},
      {{"store", "get", "Coins", "--save", (dir / longName).string()}, 1, "cannot look at the folder"},
      {{"store", "delete", "Coins", "--save", (dir / longName / "x").string()},
       1,
       "cannot look at the folder"},
      {{"run", "--frames", "1", "--quiet", "--save", (dir / "plain-file").string()}, 1, "is not a folder"},
      {{"run", "--frames", "1", "--quiet", "--save", (dir / longName).string()},
       1,
       "cannot look at the folder"},
      {with(run, {"--dump", full}), 1, "--dump " + fullLink + ": write failed: No space left on device"},
      {with(run, {"--log", full}), 1, "--log " + fullLink + ": write failed: No space left on device"},
      {with(run, {"--dump", dir.string()}), 1, "--dump " + dir.string() + ": is a folder"},
      {with(run, {"--dump", (dir / "none" / "dump.json").string()}), 1, "No such file or directory"},
      {with(offscreen, {"--screenshot", full}), 1, fullLink + ": write failed: No space left on device"},
      {with(offscreen, {"--audio-out", full}),
       1,
       "--audio-out " + fullLink + ": write failed: No space left on device"},
      {with(run, {"--input", "/dev/urandom"}), 1, "/dev/urandom: the input script must be a regular file"},
      {with(run, {"--record-input", full}), 1, "--record-input " + fullLink + ": write failed: No space left"},
      {with(run, {"--record-input", dir.string()}), 1, "--record-input " + dir.string() + ": is a folder"},
      {with(run, {"--input", (dir / "recorded-scene.json").string()}),
       1,
       "recorded-scene.json: \"scene\" 999: expected a build index from 0 to"},
      {with(run, {"--input", (dir / "recorded-file.json").string()}),
       1,
       "recorded-file.json: \"scene\": no scene file \"" + (dir / "gone.json").string() + "\""},
      // Command lines that mean nothing.
      {{"run", "--at", "3"}, 2, "--at needs --screenshot"},
      {{"run", "--headless", "--offscreen"}, 2, "--headless, --offscreen and --window exclude each other"},
      {{"play", "--window", "--offscreen"}, 2, "--headless, --offscreen and --window exclude each other"},
      {{"run", "--offscreen", "--record-every", "2"}, 2, "--record-every needs --record"},
      {with(run, {"--scene", "999"}), 2, "--scene 999: expected a build index from 0 to"},
      // A bot run out of time names what is left: at one frame a second each frame is capped at the
      // project's longest step, so 600 frames are too few for every level.
      {{"run", "--autoplay", "--fps", "1", "--scene", "15", "--quiet", "--save", save()},
       1,
       "/Enemy at ("},
  };
  // The table above holds just the paths of these two scripts; they must be on disk before the
  // loop runs. One names a build index far past the list, the other a scene file that is not
  // there.
  writeFile(dir / "recorded-scene.json", R"({"scene": 999, "events": []})");
  writeFile(dir / "recorded-file.json", R"({"scene": ")" + (dir / "gone.json").string() + R"(", "events": []})");
  for (const Case& c : cases) {
    Outcome o = cli(c.args);
    // Many cases share the first word "run", so the last argument is printed too, to show which
    // one failed.
    EXPECT_EQ(o.status, c.status) << c.args[0] << " " << c.args.back() << ": " << o.err;
    EXPECT_NE(o.err.find(c.message), std::string::npos) << o.err;
  }
  // A bad build index is said once, not logged and then reported.
  Outcome o = cli({"run", "--scene", "999", "--frames", "1", "--save", save()});
  EXPECT_EQ(o.status, 2);
  // Both streams are joined, since a message logged on one and reported on the other would still
  // reach the user twice.
  std::string all = o.out + o.err;
  size_t first = all.find("build index from 0 to");
  // This must stop the test: npos + 1 wraps to 0, and the search below would start from the front.
  // That search uses the shorter "build index" so that a repeat in different words is found as
  // well.
  ASSERT_NE(first, std::string::npos) << all;
  EXPECT_EQ(all.find("build index", first + 1), std::string::npos) << all;
}

// A link to a device is followed, and the device written as it is: nothing replaces the link (or,
// for root, the system's /dev/null) with a plain file.
TEST_F(CliTest, EveryOutputOptionWritesThroughALinkToADeviceAndKeepsTheLink) {
  // The folder has to exist before a link can be placed in it.
  fs::create_directories(dir / "frames");
  // The first four are passed by index to the options below, so their order matters. The fifth is
  // not passed: with --record-every 1 the run itself picks the name frame-000001.png for its first
  // frame and meets the link there.
  const fs::path links[] = {dir / "dump", dir / "log", dir / "shot", dir / "sound",
                            dir / "frames" / "frame-000001.png"};
  for (const fs::path& link : links) fs::create_symlink("/dev/null", link);
  Outcome o = cli({"run", "--offscreen", "--frames", "1", "--screen", "16x16", "--quiet", "--save", save(),
                   "--dump", links[0].string(), "--log", links[1].string(), "--screenshot", links[2].string(),
                   "--audio-out", links[3].string(), "--record", (dir / "frames").string(),
                   "--record-every", "1"});
  EXPECT_EQ(o.status, 0) << o.err;
  // symlink_status looks at the link itself, where a plain status call would follow it and report
  // the device.
  for (const fs::path& link : links) EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << link;
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  // A directory is listed in no fixed order, so the names are sorted before comparing. A temporary
  // file left beside a link would show up as an extra name.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"dump", "frames", "log", "save", "shot", "sound"}));
}

TEST_F(CliTest, WindowWithoutADisplayFailsInsteadOfRunningBlind) {
  // Both variables go, the one for X11 and the one for Wayland, so the test gives the same result
  // on a desktop as on a machine with no screen.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  Outcome o = cli({"run", "--window", "--frames", "2", "--quiet", "--save", save()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("no window could be opened"), std::string::npos) << o.err;
}

TEST_F(CliTest, ARunWhoseNextSceneFailsToLoadExitsOneWithTheError) {
  fs::path assets = copyAssets();
  breakScene(assets / "scenes" / "tutorial.json");  // the start-up scene hands over to it
  // Five seconds leave the start-up scene time to hand over. The start therefore succeeds and the
  // error arises in mid-run, where it must still reach the exit status.
  Outcome o = cli({"run", "--assets", assets.string(), "--seconds", "5", "--quiet", "--save", save()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("a scene failed to load"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("scenes/tutorial.json: /nodes/0/bogusKey: unknown key"), std::string::npos) << o.err;
}

TEST_F(CliTest, CheckReportsEveryBrokenFileAndHowManyItChecked) {
  fs::path assets = copyAssets();
  // Two files are broken, so a check that stopped at the first error would fail here.
  breakScene(assets / "scenes" / "level3.json");
  breakScene(assets / "scenes" / "level5.json");
  Outcome o = cli({"check", "--assets", assets.string()});
  EXPECT_EQ(o.status, 1);
  EXPECT_NE(o.err.find("scenes/level3.json: /nodes/0/bogusKey"), std::string::npos) << o.err;
  EXPECT_NE(o.err.find("scenes/level5.json: /nodes/0/bogusKey"), std::string::npos) << o.err;
  // The total is left out of the expected text, because it changes whenever an asset is added.
  EXPECT_NE(o.err.find("check: 2 of "), std::string::npos) << o.err;
  EXPECT_NE(o.err.find(" files broken"), std::string::npos) << o.err;

  // With nothing to read there is nothing to find wrong, yet an empty or missing folder must fail
  // and must not be called valid; a mistyped path would otherwise look like a pass.
  fs::create_directories(dir / "empty");
  const std::pair<std::string, std::string> roots[] = {
      {(dir / "empty").string(), "holds no .json files"},
      {(dir / "nowhere").string(), "does not exist"},
  };
  for (const auto& [root, message] : roots) {
    Outcome bad = cli({"check", "--assets", root});
    EXPECT_EQ(bad.status, 1) << root;
    EXPECT_NE(bad.err.find(message), std::string::npos) << bad.err;
    EXPECT_EQ(bad.out.find("valid"), std::string::npos) << bad.out;
  }
}

// A run plays build indices 1 to LastLevelIndex as levels, starting from index 0: check refuses a
// list or an index that would make it play something else, naming the file at fault.
TEST_F(CliTest, CheckRefusesABuildListOrLastLevelIndexThatARunCannotPlay) {
  fs::path assets = copyAssets();
  const fs::path listFile = assets / "scenes" / "build.json";
  const fs::path managerFile = assets / "templates" / "game_manager.json";
  const fs::path tutorialFile = assets / "scenes" / "tutorial.json";
  // The original texts are kept so that each case can start from them and the folder can be put
  // right at the end.
  const std::string shippedList = readFile(listFile), shippedManager = readFile(managerFile),
                    shippedTutorial = readFile(tutorialFile);
  const auto list = nlohmann::json::parse(shippedList)["scenes"];
  auto withScenes = [&](const nlohmann::json& scenes) { return nlohmann::json{{"scenes", scenes}}.dump(2); };
  // Edits the root's first component, which must be the GameManager. The expected errors rely on
  // the same position in /root/components/0.
  auto withLast = [&](int last) {
    auto j = nlohmann::json::parse(shippedManager);
    j["root"]["components"][0]["LastLevelIndex"] = last;
    return j.dump(2);
  };
  // The game manager that survives comes with the tutorial, the first scene that has one.
  auto tutorial = nlohmann::json::parse(shippedTutorial);
  // Nodes without a template count as "". The search has no end check: it depends on the shipped
  // tutorial holding a node made from this template.
  size_t managerNode = 0;
  while (tutorial["nodes"][managerNode].value("template", "") != "templates/game_manager.json") ++managerNode;
  // Indices past the end of the list, and the first playground's (right after the last level).
  const int beyond = int(list.size()), farBeyond = int(list.size()) + 5;
  // Looked up by name, so adding a level does not upset the test. It too depends on the scene
  // being in the list.
  int playground = 0;
  while (list[size_t(playground)] != "scenes/playground_camera.json") ++playground;
  const std::string pg = std::to_string(playground);
  // Here the template stays good and the scene's override carries the bad value, so the error must
  // point into the tutorial. It is five higher than the value used for the template, which keeps
  // the two messages apart.
  tutorial["nodes"][managerNode]["overrides"] = nlohmann::json::parse(
      R"([{"path": "", "component": "GameManager", "fields": {"LastLevelIndex": )" + std::to_string(farBeyond) +
      "}}]");
  auto swapped = list;  // a playground moved in among the levels
  // Index 5 lies inside the range played as levels, so the playground must be reported there. The
  // list keeps its length, which leaves the shipped LastLevelIndex within bounds.
  std::swap(swapped[5], swapped[size_t(playground)]);
  // The enemy template is a real file in the asset folder, so the entry fails for its kind and not
  // for being missing.
  auto templateFirst = list;
  templateFirst[0] = "templates/enemy.json";
  // Indices start at 0, so the highest is one less than the count: a list of 20 scenes would allow
  // 2 to 19. The cases try 1 and the count itself, the values just outside each end.
  const std::string last = std::to_string(list.size() - 1);
  // The full text of the three files plus the error they must cause. Each case alters one file and
  // takes the others as shipped.
  struct Case {
    std::string buildList, manager, tutorial, error;
  };
  const Case cases[] = {
      {withScenes(nlohmann::json::array()), shippedManager, shippedTutorial,
       "scenes/build.json: /scenes: must list at least the start-up scene"},
      {withScenes(templateFirst), shippedManager, shippedTutorial,
       "scenes/build.json: /scenes/0: \"templates/enemy.json\" is not a scene file (a scene has \"nodes\")"},
      {shippedList, withLast(beyond), shippedTutorial,
       "templates/game_manager.json: /root/components/0/LastLevelIndex: must be a build index of "
       "scenes/build.json, from 2 to " +
           last + " (got " + std::to_string(beyond) + ")"},
      {shippedList, withLast(1), shippedTutorial,
       "templates/game_manager.json: /root/components/0/LastLevelIndex: must be a build index of "
       "scenes/build.json, from 2 to " +
           last + " (got 1)"},
      {shippedList, shippedManager, tutorial.dump(2),
       "scenes/tutorial.json: /nodes/" + std::to_string(managerNode) +
           "/overrides/0/fields/LastLevelIndex: must be a build index of scenes/build.json, from 2 to " +
           last + " (got " + std::to_string(farBeyond) + ")"},
      {shippedList, withLast(playground), shippedTutorial,
       "scenes/build.json: /scenes/" + pg + ": \"scenes/playground_camera.json\" is not a level (it has no "
       "EnemiesHolder), but the game plays build indices 1 to LastLevelIndex " + pg +
           " (templates/game_manager.json) as levels"},
      {withScenes(swapped), shippedManager, shippedTutorial,
       "scenes/build.json: /scenes/5: \"scenes/playground_camera.json\" is not a level"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Writing all three each time also undoes the previous case, so faults do not add up.
    writeFile(listFile, c.buildList);
    writeFile(managerFile, c.manager);
    writeFile(tutorialFile, c.tutorial);
    Outcome o = cli({"check", "--assets", assets.string()});
    EXPECT_EQ(o.status, 1);
    EXPECT_NE(o.err.find(c.error), std::string::npos) << o.err;
    // The files refer to one another, but a single fault must be counted against a single file.
    EXPECT_NE(o.err.find("check: 1 of "), std::string::npos) << o.err;
  }
  // With the shipped texts back the same folder passes, which shows that the errors came from the
  // edits and not from the copy.
  writeFile(listFile, shippedList);
  writeFile(managerFile, shippedManager);
  writeFile(tutorialFile, shippedTutorial);
  Outcome fine =
      cli({"check", "--assets", assets.string(), "scenes/build.json", "templates/game_manager.json"});
  EXPECT_EQ(fine.status, 0) << fine.err;
}

// A data asset that many files use is one broken file, reported once under its own name.
TEST_F(CliTest, CheckReportsABrokenSharedAssetOnceAsItsOwnFile) {
  fs::path assets = copyAssets();
  const fs::path bonus = assets / "data" / "economy" / "coin_bonus.json";
  auto j = nlohmann::json::parse(readFile(bonus));
  // One below the lowest allowed cost. The second entry of Upgrades gives the index 1 in the
  // expected path /Upgrades/1/Cost.
  j["Upgrades"][1]["Cost"] = -1;
  writeFile(bonus, j.dump(2));
  Outcome o = cli({"check", "--assets", assets.string()});
  EXPECT_EQ(o.status, 1);
  const std::string line =
      "data/economy/coin_bonus.json: /Upgrades/1/Cost: must be from 0 to 2147483647 (got -1)";
  size_t first = o.err.find(line);
  // Stops the test when the line is absent, since the search for a second one starts just after
  // the first.
  ASSERT_NE(first, std::string::npos) << o.err;
  EXPECT_EQ(o.err.find(line, first + 1), std::string::npos) << "reported more than once:\n" << o.err;
  // The files that use the asset must not be counted as broken along with it.
  EXPECT_NE(o.err.find("check: 1 of "), std::string::npos) << o.err;
}

TEST_F(CliTest, CheckTakesShellPathsInsideAndOutsideTheAssetFolder) {
  fs::path assets = copyAssets();
  // The drafts folder lies beside the asset copy, not in it, so its files cannot be found by a
  // name relative to the asset root.
  fs::path outside = dir / "drafts" / "mylevel.json";
  fs::create_directories(outside.parent_path());
  fs::copy_file(assets / "scenes" / "level2.json", outside.string());
  fs::path broken = dir / "drafts" / "broken.json";
  fs::copy_file(assets / "scenes" / "level2.json", broken.string());
  breakScene(broken);

  // An absolute path that leads into the asset folder must be accepted like the short name
  // scenes/level2.json.
  Outcome inside = cli({"check", "--assets", assets.string(), (assets / "scenes" / "level2.json").string()});
  EXPECT_EQ(inside.status, 0) << inside.err;
  EXPECT_NE(inside.out.find("all 1 file valid"), std::string::npos) << inside.out;
  // Outside: read where it is, its templates and assets from the asset folder.
  Outcome draft = cli({"check", "--assets", assets.string(), outside.string(), "scenes/level4.json"});
  // One call mixes a shell path with a name relative to the asset folder, and both must be found.
  EXPECT_EQ(draft.status, 0) << draft.err;
  EXPECT_NE(draft.out.find("all 2 files valid"), std::string::npos) << draft.out;
  Outcome bad = cli({"check", "--assets", assets.string(), broken.string()});
  EXPECT_EQ(bad.status, 1);
  // A file outside is reported by its full path, as it has no short name under the asset root.
  EXPECT_NE(bad.err.find(broken.string() + ": /nodes/0/bogusKey"), std::string::npos) << bad.err;

  // A folder stands for every .json file under it: as the shell gives it, absolute, or by its
  // name in the asset folder.
  const auto scenes = std::distance(fs::directory_iterator(assets / "scenes"), fs::directory_iterator());
  // Counted from the folder, so a new scene needs no change here. The count takes each direct
  // entry, which holds as long as the folder contains .json files and no subfolders.
  const std::string allScenes = "all " + std::to_string(scenes) + " files valid";
  fs::create_directories(dir / "nothing");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string message;
  };
  // The same folder is given absolute, with a trailing slash and by its short name, and each form
  // must yield the same count. Of the two drafts one is broken, so that folder fails.
  const Case folders[] = {
      {{(assets / "scenes").string()}, 0, allScenes},
      {{(assets / "scenes").string() + "/"}, 0, allScenes},
      {{"scenes"}, 0, allScenes},
      {{(dir / "drafts").string()}, 1, broken.string() + ": /nodes/0/bogusKey"},
      {{(dir / "nothing").string()},
       1,
       "the folder \"" + (dir / "nothing").string() + "\" holds no .json files"},
  };
  for (const Case& c : folders) {
    std::vector<std::string> args = {"check", "--assets", assets.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    Outcome o = cli(args);
    EXPECT_EQ(o.status, c.status) << c.args[0] << ": " << o.err;
    // A pass is announced on standard output and a failure on standard error, so the expected
    // status picks the stream to search.
    EXPECT_NE((c.status == 0 ? o.out : o.err).find(c.message), std::string::npos) << c.args[0] << ":\n"
                                                                                  << o.out << o.err;
  }
}

TEST_F(CliTest, ASceneFileOutsideTheBuildListPlaysAsOneMoreLevel) {
  fs::path outside = dir / "drafts" / "mylevel.json";
  fs::create_directories(outside.parent_path());
  fs::copy_file(fs::path(RA_ASSETS_DIR) / "scenes" / "level3.json", outside);
  RunOptions o;
  o.quiet = true;
  o.savePath = save();
  o.sceneFile = outside.string();
  o.frames = 5;
  // Created before the session, because the line it has to catch is logged while the scene loads.
  LogCapture log;
  GameSession session(o);
  auto started = session.start();
  ASSERT_TRUE(started) << started.error().message;
  while (!session.finished()) session.frame();
  SceneManager& scenes = session.engine().subsystem<SceneManager>();
  const int index = scenes.activeSceneIndex();
  // The file is appended to the list: with N listed scenes it gets index N and the count becomes N
  // + 1, so the indices of the shipped levels do not move.
  EXPECT_EQ(index, scenes.sceneCount() - 1);
  EXPECT_EQ(scenes.scenePath(index), outside.string());
  EXPECT_EQ(log.count("scene " + std::to_string(index) + " loads: " + outside.string()), 1);

  // A file already in the build list keeps its index.
  RunOptions listed = o;
  // Given as a full path although the list holds a relative one; the two must be recognised as the
  // same file, or the level would be added again at the end instead of keeping index 3.
  listed.sceneFile = (fs::path(RA_ASSETS_DIR) / "scenes" / "level3.json").string();
  GameSession again(listed);
  ASSERT_TRUE(again.start());
  EXPECT_EQ(again.engine().subsystem<SceneManager>().activeSceneIndex(), 3);
}

TEST_F(CliTest, ReloadingReadsTheSceneFromDiskAndABrokenEditKeepsTheOldScene) {
  fs::path assets = copyAssets();
  RunOptions o;
  o.quiet = true;
  o.savePath = save();
  o.assetsDir = assets.string();
  o.scene = 2;
  o.frames = 3;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  session.frame();
  SceneManager& scenes = session.engine().subsystem<SceneManager>();
  fs::path file = assets / "scenes" / "level2.json";
  auto j = nlohmann::json::parse(readFile(file));
  // The new name exists nowhere but on disk, so seeing it after the reload proves the file was
  // read again and not taken from memory.
  j["name"] = "Edited level";
  writeFile(file, j.dump(2));
  ASSERT_TRUE(scenes.reloadActiveScene());
  EXPECT_EQ(scenes.activeSceneName(), "Edited level");
  EXPECT_EQ(scenes.activeSceneIndex(), 2);

  // JSON cut off in the middle, as when an editor is caught while saving.
  writeFile(file, "{\"name\": \"half a save\", \"nodes\": [");
  // Counted before the failing reload, to show afterwards that it neither removed the old scene's
  // nodes nor left part of a new one behind.
  size_t roots = session.engine().sceneRoots().size();
  auto r = scenes.reloadActiveScene();
  // Must hold before the next line, which reads the error out of the result.
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("scenes/level2.json: invalid JSON"), std::string::npos)
      << r.error().message;
  EXPECT_EQ(scenes.activeSceneName(), "Edited level");
  EXPECT_EQ(session.engine().sceneRoots().size(), roots);
  session.frame();  // the old scene still runs
}

// F5 reads the game manager's template too: its kept objects are built again from the edited
// file, with the scene's overrides, and the store stays; a broken template keeps the old ones.
TEST_F(CliTest, ReloadingRebuildsTheGameManagerFromItsTemplateWithTheScenesOverrides) {
  fs::path assets = copyAssets();
  RunOptions o;
  o.quiet = true;
  o.savePath = save();
  o.assetsDir = assets.string();
  o.scene = 2;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  session.frame();
  Engine& engine = session.engine();
  GameManager* before = GameManager::GameManagerInstance.get(engine);
  ASSERT_NE(before, nullptr);
  // Set in the running game, so the value would be lost if the reload started the store afresh.
  engine.subsystem<StoreSystem>().setInt("Coins", 42);

  fs::path templ = assets / "templates" / "game_manager.json";
  auto t = nlohmann::json::parse(readFile(templ));
  // One change goes into the template and another, forVibrate, into the scene. The rebuilt object
  // must show both, which it can do only if the overrides are applied on top of the newly read
  // template.
  t["root"]["components"][0]["LastLevelIndex"] = 9;
  writeFile(templ, t.dump(2));
  fs::path scene = assets / "scenes" / "level2.json";
  auto j = nlohmann::json::parse(readFile(scene));
  // Depends on the third node of level2.json being the game manager's; reordering the nodes there
  // means changing this index. The assignment replaces whatever overrides the node had.
  j["nodes"][2]["overrides"] = {{{"path", ""}, {"component", "GameManager"}, {"fields", {{"forVibrate", true}}}}};
  writeFile(scene, j.dump(2));
  ASSERT_TRUE(reloadSceneFromDisk(engine));
  session.frame();
  // Fetched again because the reload builds new objects; the pointer in before must not be used
  // from here on.
  GameManager* after = GameManager::GameManagerInstance.get(engine);
  ASSERT_NE(after, nullptr);
  EXPECT_EQ(after->LastLevelIndex, 9);
  EXPECT_TRUE(after->forVibrate);
  EXPECT_TRUE(after->node().keptAcrossLoads());
  // Exactly one: the old manager has to go, not live on beside the new one.
  EXPECT_EQ(engine.findAll<GameManager>().size(), 1u);
  EXPECT_EQ(engine.subsystem<StoreSystem>().getInt("Coins", 0), 42);

  writeFile(templ, "{\"root\": {\"name\": \"GameManager\",");
  auto r = reloadSceneFromDisk(engine);
  ASSERT_FALSE(r);
  EXPECT_NE(r.error().message.find("templates/game_manager.json"), std::string::npos) << r.error().message;
  // The same address as before the failed reload, so the object was kept and not replaced by an
  // equal one.
  EXPECT_EQ(GameManager::GameManagerInstance.get(engine), after);
  EXPECT_EQ(after->LastLevelIndex, 9);
  session.frame();  // the old objects still run
  EXPECT_EQ(engine.findAll<GameManager>().size(), 1u);
}

// The window's banner, drawn offscreen: over the top of the running scene, gone when cleared.
TEST_F(CliTest, ALoadErrorShowsAsABannerOverTheRunningScene) {
  RunOptions o;
  o.quiet = true;
  o.savePath = save();
  o.scene = 2;
  o.screenWidth = 270;
  o.screenHeight = 480;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  RenderSystem& render = session.engine().subsystem<RenderSystem>();
  ASSERT_TRUE(render.openOffscreen(o.screenWidth, o.screenHeight));
  ErrorBanner banner(session.engine());
  // Runs and draws one frame, then tests one pixel, so each call also moves the game on. Rows
  // count from the bottom: with a height of 480, y = 472 lies just under the top edge and y = 8
  // just above the lower one. The colour limits leave a margin around red instead of asking for
  // one exact shade.
  auto redAt = [&](int x, int y) {
    session.frame();
    render.drawFrame();
    Color c = render.readPixels().pixel(x, y);
    return c.r > 0.3f && c.g < 0.2f && c.b < 0.2f;
  };
  banner.show("scenes/level3.json: /nodes/0/bogusKey: unknown key");
  EXPECT_TRUE(redAt(8, o.screenHeight - 8)) << "no banner at the top left";
  EXPECT_FALSE(redAt(8, 8)) << "the banner covers the bottom";
  session.engine().subsystem<SceneManager>().loadScene(3);  // it survives scene loads
  // Gives the requested load a frame to take effect before the pixel is read.
  session.frame();
  EXPECT_TRUE(redAt(8, o.screenHeight - 8));
  // An empty message takes the banner away.
  banner.show("");
  EXPECT_FALSE(redAt(8, o.screenHeight - 8));
}

TEST_F(CliTest, TheComponentReferenceInDocsIsCurrent) {
  Result<std::string> text = typeReference();
  ASSERT_TRUE(text);
  fs::path doc = fs::path(RA_ASSETS_DIR) / ".." / "docs" / "components.md";
  // Compared inside EXPECT_TRUE so that a difference does not print the whole document twice. A
  // missing file reads as empty and fails in the same way.
  EXPECT_TRUE(readFile(doc) == *text)
      << "docs/components.md is stale: run `ropearm types > docs/components.md` and commit it";
  // With a name, the reference is limited to that type, and it must still list the type's fields.
  Result<std::string> one = typeReference("EnemiesHolder");
  ASSERT_TRUE(one);
  EXPECT_NE(one->find("`remainingText`"), std::string::npos) << *one;
}

// A field's row ends with what it means, as registered beside it.
TEST_F(CliTest, TypesShowsWhatEachFieldMeans) {
  // The first two rows are matched in full, with default, limits and meaning, so a change to any
  // of these must be made here too. The last one asks just that the field has a row.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"types", "LevelCoinReward"}, "| `Quantity` | int | `50` | must be from 0 to 99999 | Coins the level pays. |"},
      {{"types", "RopeHandLogic"},
       "| `MaxRhLengthAdd` | float | `2.0` |   | Rest length (world units) added while a finger is down. |"},
      {{"types", "UpgradeEffect"}, "| `mode` |"},
  };
  for (const auto& [args, row] : cases) {
    Outcome o = cli(args);
    EXPECT_EQ(o.status, 0) << o.err;
    EXPECT_NE(o.out.find(row), std::string::npos) << args[1] << ":\n" << o.out;
  }
}

}  // namespace
}  // namespace ra
