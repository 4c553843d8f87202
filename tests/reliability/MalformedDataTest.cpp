// Data that is damaged or out of range, in every kind of file, is a load error naming the file
// and the JSON pointer of what is wrong, in `check` and at run time alike, and nothing of the
// file is built.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/TempFolder.h"
#include "app/Registration.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"
#include "platform/data/SceneLoader.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

/// An asset folder with the shipped project settings and animation files, and room for the
/// broken file of each case.
class MalformedData : public ::testing::Test {
 protected:
  void SetUp() override {
    registerAllTypes();
    fs::copy_file(fs::path(RA_ASSETS_DIR) / "project.json", folder.path() / "project.json");
    fs::copy(fs::path(RA_ASSETS_DIR) / "anim", folder.path() / "anim");
    fs::create_directories(folder.path() / "sounds");
    writeBytes(folder.path() / "sounds" / "deep.wav", pcmWav(1, 24));
    writeBytes(folder.path() / "sounds" / "surround.wav", pcmWav(6, 16));
    AssetDatabase::instance().setRoot(folder.path());
  }

  /// A PCM WAV file the decoder refuses for its channels or bit depth alone, with one frame of silence.
  static std::string pcmWav(uint16_t channels, uint16_t bits) {
    const uint32_t rate = 44100, frame = channels * bits / 8u;
    std::string b;
    auto put = [&](uint32_t v, int bytes) {
      for (int i = 0; i < bytes; ++i) b += char(uint8_t(v >> (8 * i)));
    };
    b += "RIFF";
    put(36 + frame, 4);
    b += "WAVEfmt ";
    put(16, 4);
    put(1, 2);  // PCM
    put(channels, 2);
    put(rate, 4);
    put(rate * frame, 4);
    put(frame, 2);
    put(bits, 2);
    b += "data";
    put(frame, 4);
    b += std::string(frame, '\0');
    return b;
  }
  void TearDown() override { AssetDatabase::instance().setRoot(RA_ASSETS_DIR); }

  /// The first error line of checking `file` holding `text`, and that a run's load of it fails
  /// with the same line and leaves nothing in the scene.
  std::string firstError(const std::string& file, const std::string& text) {
    fs::create_directories((folder.path() / file).parent_path());
    writeBytes(folder.path() / file, text);
    AssetDatabase::instance().clearCaches();
    auto checked = checkAsset(file);
    if (file == "project.json")
      fs::copy_file(fs::path(RA_ASSETS_DIR) / "project.json", folder.path() / "project.json",
                    fs::copy_options::overwrite_existing);
    if (checked) return "accepted";
    std::string line = checked.error().message.substr(0, checked.error().message.find('\n'));
    if (text.find("\"nodes\"") != std::string::npos && file != "project.json") {
      Engine engine;
      AssetDatabase::instance().clearCaches();
      auto run = SceneLoader(engine).loadScene(file);
      EXPECT_FALSE(run) << file;
      if (!run) {
        EXPECT_EQ(run.error().message.substr(0, run.error().message.find('\n')), line);
      }
      EXPECT_TRUE(engine.sceneRoots().empty()) << "a failed load built nodes";
    }
    return line;
  }

  static std::string scene(const std::string& component) {
    return R"({"name": "Bad", "nodes": [{"name": "A", "components": [)" + component + "]}]}";
  }

  TempFolder folder;
};

struct Case {
  const char* what;
  const char* file;
  std::string text;
  std::string error;
};

TEST_F(MalformedData, EachCaseIsRefusedWithItsFileAndPointer) {
  const std::string humanoid = R"({"type": "HumanoidBuilder", "settings": {"controller": )";
  const Case cases[] = {
      // Numbers beyond a double, in a scene, a data asset and the project settings.
      {"1e999", "s.json", R"({"name": "S", "nodes": [{"name": "A", "position": [0, 1e999, 0]}]})",
       "s.json: /nodes/0/position/1: a number too large for a double"},
      {"-1e999", "s.json", scene(R"({"type": "Camera", "fieldOfView": -1e999})"),
       "s.json: /nodes/0/components/0/fieldOfView: a number too large for a double"},
      {"400 digits", "anim/c.json", R"({"type": "AnimationClip", "length": )" + std::string(400, '9') + "}",
       "anim/c.json: /length: a number too large for a double"},
      {"project 1e999", "project.json", R"({"fixedTimestep": 1e999})",
       "project.json: /fixedTimestep: a number too large for a double"},
      // Keys given twice are refused, not settled by the last one.
      {"duplicate key", "s.json", R"({"name": "S", "nodes": [{"name": "A", "name": "B"}]})",
       "s.json: /nodes/0/name: the key \"name\" is given twice"},
      {"duplicate field", "s.json", scene(R"({"type": "Camera", "depth": 1, "depth": 2})"),
       "s.json: /nodes/0/components/0/depth: the key \"depth\" is given twice"},
      // Values that check used to pass and that hang, exhaust memory or assert at run time.
      {"rope sides", "s.json", scene(R"({"type": "RopeExtrudedRenderer", "sides": 100000000})"),
       "s.json: /nodes/0/components/0/sides: must be from 3 to 64 (got 100000000)"},
      {"rope substeps", "s.json", scene(R"({"type": "RopeSolver", "substeps": 1000000000})"),
       "s.json: /nodes/0/components/0/substeps: must be from 1 to 200 (got 1000000000)"},
      {"tiny fixed step", "project.json", R"({"fixedTimestep": 1e-10})",
       "project.json: /fixedTimestep: must be from 0.001 to 0.1"},
      {"field of view 0", "s.json", scene(R"({"type": "Camera", "fieldOfView": 0})"),
       "s.json: /nodes/0/components/0/fieldOfView: must be from 1 to 179 (got 0)"},
      {"clip planes crossed", "s.json", scene(R"({"type": "Camera", "nearClipPlane": 5, "farClipPlane": 2})"),
       "s.json: /nodes/0/components/0: farClipPlane must be beyond nearClipPlane"},
      {"humanoid height 0", "s.json", scene(R"({"type": "HumanoidBuilder", "settings": {"height": 0}})"),
       "s.json: /nodes/0/components/0/settings/height: must be from 0.1 to 20 (got 0)"},
      {"int limits", "data/u.json",
       R"({"type": "Meta_UpgradeType", "UpgradeName": "R", "Upgrades": [{"Level": 1, "Cost": -1}]})",
       "data/u.json: /Upgrades/0/Cost: must be from 0 to 2147483647 (got -1)"},
      {"humanoid layer 32", "s.json",
       scene(R"({"type": "HumanoidBuilder", "settings": {"muscleLayer": 32}})"),
       "s.json: /nodes/0/components/0/settings/muscleLayer: must be from 0 to 31 (got 32)"},
      {"root constraints 1", "s.json",
       scene(R"({"type": "HumanoidBuilder", "settings": {"rootConstraints": 1}})"),
       "s.json: /nodes/0/components/0/settings/rootConstraints: must be a sum of the freeze flags 2 to 64 (0 "
       "to "
       "126, even) (got 1)"},
      // Path fields stay inside the assets folder, and check opens what a run would.
      {"absolute path", "s.json", scene(humanoid + R"("/etc/passwd"}})"),
       "s.json: /nodes/0/components/0/settings/controller: the path \"/etc/passwd\" is absolute; paths are "
       "relative to the assets folder"},
      {"leaving the folder", "s.json", scene(humanoid + R"("../../../../etc/hostname"}})"),
       "s.json: /nodes/0/components/0/settings/controller: the path \"../../../../etc/hostname\" leaves the "
       "assets folder"},
      {"missing controller", "s.json", scene(humanoid + R"("anim/none.controller.json"}})"),
       "s.json: /nodes/0/components/0/settings/controller: no file \"anim/none.controller.json\" in the "
       "assets folder"},
      {"wrong kind of file", "s.json", scene(humanoid + R"("anim/enemy_idle.clip.json"}})"),
       "s.json: /nodes/0/components/0/settings/controller: \"anim/enemy_idle.clip.json\" is a AnimationClip, "
       "expected a AnimatorController"},
      // A sound the decoder refuses says why, even when it is PCM.
      {"24-bit sound", "s.json", scene(R"({"type": "ImpactSound", "Clip": "sounds/deep.wav"})"),
       "s.json: /nodes/0/components/0/Clip: must name a PCM WAV file under the asset folder (sounds/...) "
       "(got \"sounds/deep.wav\": 24-bit samples (expected 8 or 16))"},
      {"six channels", "s.json", scene(R"({"type": "ImpactSound", "Clip": "sounds/surround.wav"})"),
       "s.json: /nodes/0/components/0/Clip: must name a PCM WAV file under the asset folder (sounds/...) "
       "(got \"sounds/surround.wav\": 6 channels (expected 1 or 2))"},
      // The skins: the free default first, one store key per skin, buttons for skins that exist.
      {"no default skin", "data/k.json",
       R"({"type": "SkinCatalog", "Skins": [{"SkinName": "GOLD", "SkinId": 3, "Cost": 50}]})",
       "data/k.json: /Skins: must list the default skin first (SkinId 0, Cost 0) (got "
       "[{\"Cost\":50,\"SkinId\":3,\"SkinName\":\"GOLD\"}])"},
      {"two skins of one id", "data/k.json",
       R"({"type": "SkinCatalog", "Skins": [{"SkinName": "A", "SkinId": 0}, {"SkinName": "B", "SkinId": 0}]})",
       "data/k.json: /Skins: must give every skin its own SkinId (it is the store key) (got "
       "[{\"SkinId\":0,\"SkinName\":\"A\"},{\"SkinId\":0,\"SkinName\":\"B\"}])"},
      {"a catalog of one skin", "data/one.json", R"({"type": "SkinCatalog", "Skins": [{"SkinName": "A"}]})",
       "accepted"},
      {"a button for no skin", "s.json",
       R"({"name": "S", "nodes": [{"name": "A", "components": [{"type": "Meta_SkinButton", "Catalog": )"
       R"("data/one.json", "SkinId": 4}]}]})",
       "s.json: /nodes/0/components/0: SkinId must be a skin of the catalog"},
      {"a skin that costs more than a wallet holds", "data/c.json",
       R"({"type": "SkinCatalog", "Skins": [{"SkinName": "A", "SkinId": 0}, {"SkinName": "B", "SkinId": 1, )"
       R"("Cost": 100000}]})",
       "data/c.json: /Skins/1/Cost: must be from 0 to 99999 (got 100000)"},
      {"music of no file", "s.json", scene(R"({"type": "MusicPlayer", "MenuClip": "sounds/none.wav"})"),
       "s.json: /nodes/0/components/0/MenuClip: must name a PCM WAV file under the asset folder (sounds/...) "
       "(got \"sounds/none.wav\": no file \"sounds/none.wav\" in the assets folder)"},
      // The usual ones.
      {"wrong type", "s.json", scene(R"({"type": "Camera", "depth": "deep"})"),
       "s.json: /nodes/0/components/0/depth: expected a number"},
      {"no name", "s.json", R"({"name": "S", "nodes": [{"tag": "Untagged"}]})",
       "s.json: /nodes/0: a node needs a \"name\""},
      {"not JSON", "s.json", "{\"name\": \"S\",\n \"nodes\": [}",
       "s.json: invalid JSON at line 2, column 12: "
       "syntax error while parsing value - unexpected "
       "'}'; expected '[', '{', or a literal"},
  };
  for (const Case& k : cases) EXPECT_EQ(firstError(k.file, k.text), k.error) << k.what;
}

// Nesting that would overflow the stack of anything walking the tree is refused at a limit.
TEST_F(MalformedData, DeepNestingIsRefusedAtItsLimit) {
  std::string deepLists =
      R"({"name": "S", "nodes": )" + std::string(20000, '[') + std::string(20000, ']') + "}";
  std::string line = firstError("s.json", deepLists);
  EXPECT_EQ(line.substr(0, 17), "s.json: /nodes/0/") << line;
  EXPECT_NE(line.find(": nested deeper than 256 levels"), std::string::npos) << line;

  // Node trees: 100 levels build, 101 do not.
  auto tree = [](int depth) {
    std::string s = R"({"name": "S", "nodes": [)";
    for (int i = 0; i < depth; ++i) s += R"({"name": "N", "children": [)";
    for (int i = 0; i < depth; ++i) s += "]}";
    return s + "]}";
  };
  EXPECT_EQ(firstError("s.json", tree(100)), "accepted");
  line = firstError("s.json", tree(101));
  EXPECT_NE(line.find(": nodes nested deeper than 100 levels"), std::string::npos) << line;
}

}  // namespace
}  // namespace ra::test
