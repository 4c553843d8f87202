/*
 * Loads fixture scenes into an engine, compares the live components with what the files say, then
 * dumps the world to JSON and compares that as well. Loading and dumping are checked separately,
 * so a mistake made alike in both directions cannot cancel out. The last tests cover number
 * formatting and the project settings. The asset root is shared between tests, and the one that
 * moves it puts it back.
 */
#include <gtest/gtest.h>

#include "TestTypes.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/WorldDump.h"

namespace ra::test {
namespace {

// Finds a component by node path and position, or gives null if either does not exist. The index
// is tested first because [] on a constant array does not check bounds. The pointer leads into the
// dump, which must outlive it.
const Json* componentIn(const Json& dump, const std::string& path, size_t index) {
  for (const auto& n : dump["nodes"])
    if (n["path"] == path) return index < n["components"].size() ? &n["components"][index] : nullptr;
  return nullptr;
}

TEST(RoundTrip, EveryFieldKindLoadsAndDumpsAsTheFileSaysIt) {
  useFixtures();
  Engine engine;
  auto r = SceneLoader(engine).loadScene("scenes/everything.json");
  ASSERT_TRUE(r.ok()) << r.error().message;
  Node* holder = engine.find("Holder");
  auto all = holder->getComponents<Everything>();
  ASSERT_EQ(all.size(), 2u);
  Everything& e = *all[0];

  EXPECT_FALSE(e.enabled());
  EXPECT_EQ(e.filter, 0xFFFF0001u);
  // Too large for 32 bits, so a narrowed read would show.
  EXPECT_EQ(e.big, 9000000000);
  EXPECT_EQ(e.mode, Mode::Run);
  EXPECT_EQ(e.c, Color(1, 0, 0, 128 / 255.0f));
  // Two-number keys take the slopes toward their neighbours.
  ASSERT_EQ(e.curve.length(), 3);
  // Key 1 has slope 2 on its left and 0 on its right. Key 0 has no left neighbour and takes the
  // slope of its one segment for its incoming side.
  EXPECT_FLOAT_EQ(e.curve[1].inTangent, 2);
  EXPECT_FLOAT_EQ(e.curve[1].outTangent, 0);
  EXPECT_FLOAT_EQ(e.curve[0].inTangent, 2);
  EXPECT_EQ(e.maybe, 4.0f);
  EXPECT_EQ(e.stats.level, 2);
  ASSERT_EQ(e.effects.size(), 2u);
  auto* flash = dynamic_cast<Flash*>(e.effects[0].get());
  ASSERT_TRUE(flash);
  EXPECT_EQ(flash->intensity, 2);
  EXPECT_EQ(flash->color, Color(0, 1, 0, 1));
  EXPECT_EQ(e.aimSets, 1);
  EXPECT_EQ(e.aim().get(), engine.find("Plain"));

  // Data assets are one object per file, shared by every reference.
  ASSERT_TRUE(e.item);
  EXPECT_EQ(e.item->price, 5);
  // Pointers are compared, not contents: two equal copies would fail.
  EXPECT_EQ(e.item.get(), all[1]->item.get());

  // Wired events: the argument reaches a method that takes it, a constant reaches a method of a
  // zero-argument event, and a zero-argument method ignores the event's argument.
  Target* t = engine.find("Targets")->getComponent<Target>();
  e.onHit.invoke();
  EXPECT_EQ(t->hits, 1);
  EXPECT_EQ(t->last, 7);
  e.onValue.invoke(2.5f);
  EXPECT_EQ(t->hits, 2);
  // The constant 7 left by the first event plus the argument 2.5.
  EXPECT_EQ(t->last, 9.5f);

  Json dump = dumpWorld(engine);
  const Json* c = componentIn(dump, "Holder", 0);
  ASSERT_TRUE(c);
  EXPECT_EQ((*c)["type"], "Everything");
  EXPECT_EQ((*c)["enabled"], false);
  const Json& f = (*c)["fields"];
  EXPECT_EQ(f["node"], "Plain/Child");
  EXPECT_EQ(f["target"], Json({{"node", "Targets"}, {"component", "Target"}}));
  EXPECT_EQ(f["refs"], Json({"Plain", "Targets"}));
  EXPECT_EQ(f["aim"], "Plain");
  EXPECT_EQ(f["item"], "data/coin.json");
  EXPECT_EQ(f["prefab"], "templates/enemy.json");
  EXPECT_EQ(f["mode"], "Run");
  // This is 0xFFFF0001 written unsigned; as a signed 32-bit number it would come out as -65535.
  EXPECT_EQ(f["filter"], 4294901761u);
  EXPECT_EQ(f["q"], Json({0, 90, 0}));
  // Keys are dumped with both tangents: time 1, value 2, in 2, out 0, even where the file gave two
  // numbers.
  EXPECT_EQ(f["curve"]["keys"][1], Json({1, 2, 2, 0}));
  EXPECT_EQ(f["onHit"][0],
            Json::parse(R"({"target": {"node": "Targets", "component": "Target"}, "method": "Hit"})"));
  EXPECT_EQ(f["effects"][0], Json::parse(R"({"type": "Flash", "intensity": 2, "color": [0, 1, 0, 1]})"));
  // Player is layer 8 and Rope layer 12, so the named list becomes these two bits, and the dump
  // turns them back into names.
  EXPECT_EQ(e.blocking.value, (1u << 8) | (1u << 12));
  EXPECT_EQ(f["blocking"], Json({"Player", "Rope"}));
  EXPECT_EQ(f["rawMask"], 6) << "layers 1 and 2 have no names";
  EXPECT_EQ(f["stats"], Json::parse(R"({"hp": 3, "level": 2})"));

  for (const auto& n : dump["nodes"])
    if (n["path"] == "Plain") {
      EXPECT_EQ(n["position"], Json({1, 2, 3}));
      EXPECT_EQ(n["active"], true);
    } else if (n["path"] == "Plain/Child") {
      EXPECT_EQ(n["active"], false);
    }
}

TEST(RoundTrip, DumpsOfTwoEnginesAreByteIdentical) {
  useFixtures();
  std::string text[2];
  // Each engine is gone before the next is built. Text that depended on addresses, or on counters
  // carried over between engines, would differ here.
  for (auto& t : text) {
    Engine engine;
    ASSERT_TRUE(SceneLoader(engine).loadScene("scenes/everything.json").ok());
    ASSERT_TRUE(SceneLoader(engine).loadScene("scenes/instances.json").ok());
    for (int i = 0; i < 3; ++i) engine.frame(1 / 60.0f);
    t = dumpText(dumpWorld(engine));
  }
  EXPECT_EQ(text[0], text[1]);
  // Equality alone would also hold for two empty dumps, so one known node must be present.
  EXPECT_NE(text[0].find("\"World/Boss/Hat\""), std::string::npos);
}

TEST(RoundTrip, NumbersAreNormalised) {
  // Negative zero loses its sign, 0.1f widened to double loses its stray digits, a third is cut to
  // 0.333333, and the integer stays an integer.
  Json j = {{"a", -0.0}, {"b", double(0.1f)}, {"c", 1.0 / 3.0}, {"d", 12}};
  normalizeNumbers(j);
  EXPECT_EQ(j.dump(), R"({"a":0.0,"b":0.1,"c":0.333333,"d":12})");
}

TEST(ProjectSettingsTest, LayersMatrixAndTags) {
  useFixtures();
  auto s = ProjectSettings::load();
  ASSERT_TRUE(s.ok()) << s.error().message;
  EXPECT_EQ(s->layerIndex("Rope"), 12);
  EXPECT_EQ(s->layerIndex("Nope"), -1);
  EXPECT_EQ(s->layerMask({"Player", "Enemy"}), (1u << 8) | (1u << 9));
  // Asked in both orders, because a pair of layers must give one answer whichever comes first.
  // Layer 9 against itself shows that a layer can also ignore its own members.
  EXPECT_FALSE(s->collides(8, 12));
  EXPECT_FALSE(s->collides(12, 8));
  EXPECT_FALSE(s->collides(9, 9));
  EXPECT_TRUE(s->collides(8, 9));
  EXPECT_TRUE(s->hasTag("Enemy"));
  EXPECT_FLOAT_EQ(s->fixedTimestep, 0.02f);
}

TEST(ProjectSettingsTest, TheGameProjectFileLoads) {
  AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  auto s = ProjectSettings::load();
  // Restored before the ASSERT, which leaves the test at once on failure and would otherwise leave
  // later tests with the game's root.
  AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  ASSERT_TRUE(s.ok()) << s.error().message;
  EXPECT_EQ(s->layerIndex("Ground"), 13);
  // An unnamed layer keeps its slot as an empty name, so the indexes of later layers do not shift.
  EXPECT_EQ(s->layers[3], "");
  EXPECT_EQ(s->axes.size(), 2u);
  EXPECT_EQ(s->referenceResolution, Vector2(1080, 1920));
}

}  // namespace
}  // namespace ra::test
