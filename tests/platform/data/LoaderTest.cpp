/*
 * Feeds fixture files to the scene loader, template references, asset path lookup and asset
 * checker, then compares the resulting nodes or the exact error text. The tests lean on two pieces
 * of process-wide state: the root folder held by AssetDatabase and the call log held by Recorder.
 * useFixtures resets both, so a test that reads fixtures calls it before anything else. A refused
 * load is expected to leave no trace, which is why failing cases also look at the scene roots, the
 * staging root or the log.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "TestTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/WorldDump.h"
#include "../../support/TempFolder.h"

namespace ra::test {
namespace {

struct Broken {
  // Given to loadScene as it stands, relative to the fixtures folder. The message may name another
  // file: broken/cyclic.json is reported at templates/cycle_b.json, whose use of cycle_a.json
  // closes the loop.
  const char* file;
  const char* message;  // an exact error line
};

class BrokenFiles : public ::testing::TestWithParam<Broken> {};

// Loads a good scene first, so that there is something to lose, then a broken one over it. The
// message alone would not show that the old scene survived, hence the snapshots taken in between.
TEST_P(BrokenFiles, FailWithTheirMessageAndLeaveTheSceneAlone) {
  useFixtures();
  Engine engine;
  SceneLoader loader(engine);
  ASSERT_TRUE(loader.loadScene("scenes/second.json").ok());
  // Recorder::log() returns a reference to the shared list, and plain auto turns it into a copy.
  // Held by reference, it would be compared with itself at the end and could never differ.
  auto before = Recorder::log();
  auto roots = engine.sceneRoots();

  auto r = loader.loadScene(GetParam().file);

  ASSERT_FALSE(r.ok());
  // One file can yield several errors, one to a line, and the table pins the first. Without a
  // newline find returns npos, and substr then takes the whole message.
  std::string first = r.error().message.substr(0, r.error().message.find('\n'));
  EXPECT_EQ(first, GetParam().message);
  EXPECT_EQ(engine.sceneRoots(), roots);
  // Nodes built before the error was met must be gone too, not left waiting under the staging
  // root.
  EXPECT_EQ(engine.stagingRoot().childCount(), 0);
  EXPECT_EQ(Recorder::log(), before) << "a component of the broken file got a call";
}

// Each row runs as a test of its own, so one changed message does not hide the others. Positions
// in the pointers count from zero: /nodes/0/components/1/type is the type of the first node's
// second component. Where a message lists the accepted names, adding a type, tag, layer or node
// key to what it lists changes the expected text here as well.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenFiles,
    ::testing::Values(
        Broken{"broken/unknown_component.json",
               "broken/unknown_component.json: /nodes/0/components/1/type: unknown component type \"Nope\" "
               "(expected one of Everything, Recorder or Target)"},
        Broken{
            "broken/unknown_field.json",
            "broken/unknown_field.json: /nodes/0/components/0/bogus: unknown field \"bogus\" of Everything "
            "(`ropearm types Everything` lists its fields)"},
        Broken{"broken/wrong_type.json",
               "broken/wrong_type.json: /nodes/1/children/0/components/1/f: expected a number"},
        Broken{
            "broken/dangling.json",
            "broken/dangling.json: /nodes/0/components/0/node: no node \"A/Missing\" in this file (expected "
            "one of A)"},
        Broken{"broken/no_component.json",
               "broken/no_component.json: /nodes/0/components/0/target: node \"A\" has no Target component"},
        Broken{"broken/no_component_path.json",
               "broken/no_component_path.json: /nodes/0/components/0/target: node \"A\" has no Target "
               "component"},
        Broken{
            "broken/no_method.json",
            "broken/no_method.json: /nodes/0/components/0/onHit/0/method: Everything has no method \"Nope\""},
        Broken{"broken/cyclic.json",
               "templates/cycle_b.json: /root/template: cyclic template use: templates/cycle_a.json -> "
               "templates/cycle_b.json -> templates/cycle_a.json"},
        Broken{
            "broken/dotdot.json",
            "broken/dotdot.json: /nodes/0/template: the path \"../project.json\" leaves the assets folder"},
        Broken{"broken/absolute.json",
               "broken/absolute.json: /nodes/0/template: the path \"/etc/hostname\" is absolute; paths are "
               "relative to the assets folder"},
        Broken{"../LoaderTest.cpp",
               "../LoaderTest.cpp: the path \"../LoaderTest.cpp\" leaves the assets folder"},
        Broken{"broken/invalid.json",
               "broken/invalid.json: invalid JSON at line 3, column 13: syntax error while parsing value - "
               "unexpected '}'; expected '[', '{', or a literal"},
        Broken{
            "broken/unknown_key.json",
            "broken/unknown_key.json: /nodes/0/colour: unknown key \"colour\" of a node (expected name, tag, "
            "layer, active, position, rotation, scale, keepAcrossLoads, components, children)"},
        Broken{"broken/bad_asset.json", "data/bad_item.json: /price: expected a whole number"},
        Broken{"broken/unknown_tag.json",
               "broken/unknown_tag.json: /nodes/0/tag: unknown tag \"Nobody\" (expected one of Untagged, "
               "Enemy or Player)"},
        Broken{
            "broken/bad_override.json",
            "broken/bad_override.json: /nodes/0/overrides/0/path: no node \"Nose\" in the template instance "
            "(expected one of Head or Body)"},
        // A near miss of a node path names the path meant, in a template instance and in the file.
        Broken{"broken/near_override_path.json",
               "broken/near_override_path.json: /nodes/0/overrides/0/path: no node \"Haed\" in the template "
               "instance (did you mean Head?)"},
        Broken{"broken/near_node_path.json",
               "broken/near_node_path.json: /nodes/0/components/0/node: no node \"A/Fase\" in this file "
               "(did you mean A/Face?)"},
        Broken{"broken/unknown_layer.json",
               "broken/unknown_layer.json: /nodes/0/components/0/blocking/1: unknown layer \"Nobody\" "
               "(expected one of Default, Player, Enemy or Rope)"},
        // A near miss names the field meant; a short vector says what it found.
        Broken{"broken/near_field.json",
               "broken/near_field.json: /nodes/0/components/0/filtre: unknown field \"filtre\" of Everything "
               "(did you mean filter?)"},
        Broken{"broken/short_vector.json",
               "broken/short_vector.json: /nodes/0/position: expected [x, y, z], found 2 numbers"},
        // Colour components are fractions, as in a hex colour.
        Broken{"broken/colour_range.json",
               "broken/colour_range.json: /nodes/0/components/0/c: colour components must be from 0 to 1 "
               "(got [1.5,0.2,0.2])"},
        Broken{"broken/gradient_range.json",
               "broken/gradient_range.json: /nodes/0/components/0/grad/colors/1: colour components must be "
               "from 0 to 1"},
        Broken{"broken/wrong_polymorphic.json",
               "broken/wrong_polymorphic.json: /nodes/0/components/0/effects/0/type: \"Target\" does not "
               "derive from Effect"}));

// Judges a path by where it ends up once links are followed, not by how it is spelled. Links to a
// file and to a folder outside the root are refused, while a link that stays inside yields the
// file it points to.
TEST(AssetPaths, SymlinksLeavingTheRootAreRefusedAndOthersResolveToTheirTarget) {
  namespace fs = std::filesystem;
  const test::TempFolder temp("ra-data-symlink");
  const fs::path& dir = temp.path();
  fs::create_directories(dir / "assets" / "sub");
  fs::create_directories(dir / "outside");
  // Both outside targets really exist, so a refusal of link.json or away/secret.json comes from
  // where they lead and not from a missing file.
  std::ofstream(dir / "secret.json") << "{}";
  std::ofstream(dir / "outside" / "secret.json") << "{}";
  std::ofstream(dir / "assets" / "sub" / "plain.json") << "{}";
  fs::create_symlink(dir / "secret.json", dir / "assets" / "link.json");
  fs::create_symlink(dir / "outside", dir / "assets" / "away");
  fs::create_symlink(dir / "assets" / "sub" / "plain.json", dir / "assets" / "inside.json");
  // The temporary folder may itself be reached through a link on some systems. Taking the
  // canonical form here keeps the expected text equal to the resolved one there too.
  fs::path plain = fs::canonical(dir / "assets" / "sub" / "plain.json");
  struct Case {
    const char* path;
    std::string result;  // the file, or the error
  };
  const Case cases[] = {
      {"link.json", "the path \"link.json\" leaves the assets folder"},
      {"away/secret.json", "the path \"away/secret.json\" leaves the assets folder"},
      {"inside.json", plain.string()},
      {"sub/plain.json", plain.string()},
      {"sub/./plain.json", plain.string()},
      {"sub/none.json", "no file \"sub/none.json\" in the assets folder"},
  };
  // Replaces the root for the whole process, so it has to be put back before the test ends.
  AssetDatabase::instance().setRoot(dir / "assets");
  // Twice each: the second time the folders' canonical forms are known.
  for (int round = 0; round < 2; ++round)
    for (const Case& c : cases) {
      auto r = AssetDatabase::instance().resolve(c.path);
      // A success is compared by its path and a failure by its message, which lets one column hold
      // either. The round tells whether a mismatch came from the first lookup or the repeated one.
      EXPECT_EQ(r ? r.value().string() : r.error().message, c.result) << c.path << ", round " << round;
    }
  // Later tests in the same process may read fixtures. A failed EXPECT does not leave the
  // function, so this line is still reached after a mismatch above.
  AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
}

// The error sits in the root's second component, so the first one has been passed by the time it
// is found. Even so no node may remain and no component may have been called.
TEST(Templates, BrokenTemplateSpawnLeavesNothing) {
  useFixtures();
  Engine engine;
  auto r = TemplateRef("templates/broken.json").spawn(engine, nullptr, {}, {});
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "templates/broken.json: /root/components/1/f: expected a number");
  EXPECT_EQ(engine.stagingRoot().childCount(), 0);
  EXPECT_TRUE(engine.sceneRoots().empty());
  EXPECT_TRUE(Recorder::log().empty());
}

// Compares two instances of one enemy template in the same scene, World/Boss with overrides and
// Enemy without. Values that differ between them show that an override reaches its own instance
// and does not alter the template.
TEST(Templates, InstanceWithOverridesAndExtraChildren) {
  useFixtures();
  Engine engine;
  auto r = SceneLoader(engine).loadScene("scenes/instances.json");
  ASSERT_TRUE(r.ok()) << r.error().message;

  Node* boss = engine.find("World/Boss");
  ASSERT_TRUE(boss);
  EXPECT_EQ(boss->tag, "Enemy");
  EXPECT_EQ(boss->layer, 9);
  EXPECT_EQ(boss->localPosition(), Vector3(1, 2, 0));
  auto* head = engine.find("World/Boss/Head")->getComponent<Everything>();
  EXPECT_EQ(head->f, 5);
  // Template references start at the instance root; override references at the scene's roots.
  EXPECT_EQ(head->node.get(), boss);
  // The override's list replaces the template's. The plain instance below has three entries;
  // appending two would give five, and overwriting by position would leave three, so a size of two
  // rules out both.
  ASSERT_EQ(head->refs.size(), 2u);
  EXPECT_EQ(head->refs[0].get(), engine.find("World/Boss/Body"));
  EXPECT_EQ(head->refs[1].get(), engine.find("World"));
  // An override that queues no reference still drops the template's (null over "Body").
  EXPECT_EQ(head->aim().get(), nullptr);
  EXPECT_TRUE(engine.find("World/Boss/Hat"));

  // The second instance keeps the template's values.
  auto* plainHead = engine.find("Enemy/Head")->getComponent<Everything>();
  // World/Boss/Head has 5 in this field, so finding 1 here shows that the override was not written
  // back into shared template data.
  EXPECT_EQ(plainHead->f, 1);
  EXPECT_EQ(plainHead->node.get(), engine.find("Enemy"));
  ASSERT_EQ(plainHead->refs.size(), 3u);
  EXPECT_EQ(plainHead->refs[2].get(), engine.find("Enemy/Body"));
  EXPECT_EQ(plainHead->aim().get(), engine.find("Enemy/Body"));
}

// Moves and turns the parent so that a world pose and a local one cannot be confused. Read as
// local, the position (1, 2, 3) would be turned by 90 degrees about y and shifted by 10, putting x
// at 7 or 13 depending on the turn's direction, instead of the 1 expected below.
TEST(Templates, RuntimeInstanceUnderParentWithPose) {
  useFixtures();
  Engine engine;
  Node& parent = engine.createNode("Spawner");
  parent.setPosition({10, 0, 0});
  parent.setRotation(Quaternion::euler(0, 90, 0));
  auto prefab = TemplateRef::load("templates/enemy.json");
  ASSERT_TRUE(prefab.ok());
  Node* n = prefab->instantiate(engine, &parent, {1, 2, 3}, Quaternion::euler(0, 0, 30));
  ASSERT_TRUE(n);
  EXPECT_EQ(n->parent(), &parent);
  // Read back in world space after passing through the parent's rotation, so it is compared with a
  // small tolerance and not for equality.
  Vector3 p = n->position();
  EXPECT_NEAR(p.x, 1, 1e-4);
  EXPECT_NEAR(p.y, 2, 1e-4);
  EXPECT_NEAR(p.z, 3, 1e-4);
  EXPECT_NEAR(Quaternion::angle(n->rotation(), Quaternion::euler(0, 0, 30)), 0, 0.01);
  // Created already under its parent, its children after it.
  ASSERT_FALSE(Recorder::log().empty());
  EXPECT_EQ(Recorder::log().front(), "Enemy.onCreate (parent Spawner)");
  // The template's own reference binds to the root of the new instance, not to Spawner above it.
  EXPECT_EQ(n->find("Head")->getComponent<Everything>()->node.get(), n);
  EXPECT_EQ(engine.stagingRoot().childCount(), 0);
}

// The path is judged when the reference is loaded: no Engine is needed and nothing has to be
// instantiated for the error to appear. It shows up twice in the text, once as the place and once
// as the subject.
TEST(Templates, LoadRefusesAPathOutsideTheAssets) {
  useFixtures();
  auto r = TemplateRef::load("../x.json");
  ASSERT_FALSE(r.ok());
  EXPECT_EQ(r.error().message, "../x.json: the path \"../x.json\" leaves the assets folder");
}

// Checking needs no Engine. The first call passes a project file, scenes, a template and a data
// asset together; the second mixes one good scene with two broken files.
TEST(Check, ValidatesEachKindWithoutRunningItAndReportsEveryBrokenFile) {
  useFixtures();
  EXPECT_TRUE(checkAssets({"project.json", "scenes/build.json", "scenes/everything.json",
                           "templates/enemy.json", "data/coin.json"})
                  .ok());
  EXPECT_TRUE(Recorder::log().empty()) << "checking must not create components";
  auto r = checkAssets({"scenes/first.json", "broken/dangling.json", "broken/unknown_field.json"});
  ASSERT_FALSE(r.ok());
  // One line per broken file, in the order given. The good scene adds nothing, and the first
  // failure does not stop the check from reaching the second.
  EXPECT_EQ(
      r.error().message,
      "broken/dangling.json: /nodes/0/components/0/node: no node \"A/Missing\" in this file (expected one "
      "of A)\n"
      "broken/unknown_field.json: /nodes/0/components/0/bogus: unknown field \"bogus\" of Everything "
      "(`ropearm types Everything` lists its fields)");
}

}  // namespace
}  // namespace ra::test
