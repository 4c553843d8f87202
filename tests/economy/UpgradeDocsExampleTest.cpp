// The upgrade examples of docs/data-format.md, as a designer would follow them: the effect loads,
// and the worked example's files, added to a copy of the shipped data, pass check and change play.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "../support/TempFolder.h"
#include "app/GameSession.h"
#include "app/Registration.h"
#include "app/StoreCommand.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"
#include "rope/RopeHandLogic.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

/// The ```json blocks of the docs' section with this heading, up to the next heading of its level
/// or above, their list indentation taken off.
std::vector<std::string> jsonBlocks(const std::string& heading) {
  std::istringstream doc(readBytes(fs::path(RA_ASSETS_DIR) / ".." / "docs" / "data-format.md"));
  // The position of the first space equals the number of # signs, so "## Upgrades" gives level 2.
  // The heading passed in must therefore have its space right after the signs.
  const size_t level = heading.find(' ');
  std::vector<std::string> blocks;
  bool inSection = false, inBlock = false;
  size_t indent = 0;
  for (std::string line; std::getline(doc, line);) {
    // A line starting with # inside a block is content, not a heading.
    if (line.starts_with("#") && !inBlock) {
      size_t hashes = line.find(' ');
      // For a level 3 heading, the next "###" or "##" ends the section, while a "####" stays part
      // of it.
      if (inSection && hashes <= level) break;
      inSection = inSection || line == heading;
      continue;
    }
    if (!inSection) continue;
    const size_t first = line.find_first_not_of(' ');
    const std::string text = first == std::string::npos ? "" : line.substr(first);
    if (!inBlock && text.starts_with("```json")) {
      inBlock = true;
      // The fence's own indentation is what gets removed from each line of the block, so the
      // nesting inside the JSON is kept.
      indent = first;
      blocks.emplace_back();
    } else if (inBlock && text == "```") {
      inBlock = false;
    } else if (inBlock) {
      // A line no longer than the indentation, such as a blank one within a list item, becomes an
      // empty line; substr with a start past the end would throw.
      blocks.back() += (line.size() > indent ? line.substr(indent) : "") + "\n";
    }
  }
  return blocks;
}

/// Replaces the component of type `type` anywhere in a template's node tree.
bool replaceComponent(json& node, const std::string& type, const json& with) {
  // Searches depth first, a node's own components before its children, and stops at the first
  // match. Later components of the same type stay as they are, and false means that none was
  // found.
  if (node.contains("components"))
    for (json& c : node["components"])
      if (c.value("type", "") == type) {
        c = with;
        return true;
      }
  if (node.contains("children"))
    for (json& child : node["children"])
      if (replaceComponent(child, type, with)) return true;
  return false;
}

class UpgradeDocsExample : public ::testing::Test {
 protected:
  void SetUp() override { registerAllTypes(); }
  // The database is a single instance shared by the tests of this process, and these tests point
  // it at a temporary folder. Both the root and the cached assets are put back, or a later test
  // would read from the copy.
  void TearDown() override {
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
    AssetDatabase::instance().clearCaches();
  }
};

TEST_F(UpgradeDocsExample, TheEffectFragmentLoadsOnAnUpgradeType) {
  const std::vector<std::string> blocks = jsonBlocks("## Upgrades that change play");
  ASSERT_FALSE(blocks.empty());
  TempFolder folder;
  // The shipped data is copied whole, so the added file can be checked among the assets it refers
  // to without touching the originals.
  fs::copy(RA_ASSETS_DIR, folder.path(), fs::copy_options::recursive);
  AssetDatabase::instance().setRoot(folder.path());
  // The docs show only a fragment, members without enclosing braces, so it is spliced in after the
  // "Upgrades" member to make one complete object.
  writeBytes(folder.path() / "data" / "economy" / "reach_copy.json",
             R"({"type": "Meta_UpgradeType", "UpgradeName": "ReachCopy", "Upgrades": [{"Level": 1}], )" +
                 blocks[0] + "}");
  AssetDatabase::instance().clearCaches();
  Result<void> checked = checkAsset("data/economy/reach_copy.json");
  EXPECT_TRUE(checked) << checked.error().message;
}

TEST_F(UpgradeDocsExample, TheFlingPowerUpgradeChangesPlayInDataAlone) {
  const std::vector<std::string> blocks = jsonBlocks("### Worked example: a fling-power upgrade");
  // Must hold before blocks[0] and blocks[1] are read below; the order in the docs is the asset
  // first, then the component.
  ASSERT_EQ(blocks.size(), 2u) << "the asset file and the game manager's list";
  TempFolder folder, save;
  fs::copy(RA_ASSETS_DIR, folder.path(), fs::copy_options::recursive);
  writeBytes(folder.path() / "data" / "economy" / "fling_power.json", blocks[0]);
  const fs::path manager = folder.path() / "templates" / "game_manager.json";
  json tree = json::parse(readBytes(manager));
  // The second block replaces the whole LevelUpgradeEffects component, so it has to carry
  // everything that component needs.
  ASSERT_TRUE(replaceComponent(tree["root"], "LevelUpgradeEffects", json::parse(blocks[1])));
  writeBytes(manager, tree.dump(2));

  AssetDatabase::instance().setRoot(folder.path());
  AssetDatabase::instance().clearCaches();
  Result<void> checked = checkAssets({});
  ASSERT_TRUE(checked) << checked.error().message;

  std::ostringstream out, err;
  // Stores level index 1, which counts from 0 and so stands for the second level, in the save file
  // that the session opens below.
  ASSERT_EQ(runStoreCommand({"set", "FlingPower", "1", "--save", save.path().string()}, out, err), 0)
      << err.str();
  // Drops what the check loaded, so the session builds its assets anew with the stored level in
  // place.
  AssetDatabase::instance().clearCaches();
  RunOptions o;
  o.scene = 2;
  o.autoplay = true;
  o.seconds = 100;
  o.savePath = save.path().string();
  o.assetsDir = folder.path().string();
  o.quiet = true;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  RopeHandLogic* arm = session.engine().findFirst<RopeHandLogic>();
  ASSERT_NE(arm, nullptr);
  // Read after start() but before the game begins, because the upgrade is applied only once the
  // game has started.
  const float before = arm->launchScale;
  // The limit of 600 frames turns a game that never starts into a failed check instead of an
  // endless loop.
  for (int i = 0; i < 600 && !GameManager::GameManagerInstance->GameStarted; ++i) session.frame();
  ASSERT_TRUE(GameManager::GameManagerInstance->GameStarted);
  EXPECT_FLOAT_EQ(arm->launchScale, before * 1.2f);  // level 2 of the example is owned
}

}  // namespace
}  // namespace ra::test
