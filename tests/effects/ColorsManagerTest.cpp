/*
 * Covers the colour palette and what takes its colours from it. ColorsManager holds pairs of
 * material and colour, derives lists without duplicates from them, picks the next index and
 * recolours particle bursts. Tesk_ColorManagerEffects writes chosen colour sets into materials,
 * and the palette can be filled back from those sets. RainbowColorsSO picks materials by similar
 * rules but returns the material itself. Many of the checks concern edges: the end of the list,
 * indexes outside it, and palettes with one entry or none.
 */
#include <set>

#include "EffectsFixture.h"
#include "effects/RainbowColorsSO.h"
#include "effects/Tesk_ColorManagerEffects.h"
#include "effects/Tesk_ParticleSystem.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace ra::test {
namespace {

using Methods = ColorsManager::Methods;

TEST_F(EffectsTest, DerivedListsKeepDistinctMaterialsAndColoursInFirstSeenOrder) {
  MaterialRef a = Material::make(ShaderKind::Unlit, red(), "a"),
              b = Material::make(ShaderKind::Unlit, blue(), "b");
  Node& n = engine.createNode("Palette", nullptr, false);
  auto& cm = n.addComponent<ColorsManager>();
  // The repeated red entry must appear once in each derived list, which leaves two materials and
  // two colours.
  cm.colorsInfo = {{a, red()}, {a, red()}, {b, blue()}};
  // The palette is filled while the node is inactive, because activation is what builds the lists
  // and sets the static ColorsManager::cm.
  n.setActive(true);
  EXPECT_EQ(ColorsManager::cm.get(), &cm);
  EXPECT_EQ(cm.MaterialsList, (std::vector<MaterialRef>{a, b}));
  ASSERT_EQ(cm.ColorsList.size(), 2u);
  EXPECT_EQ(cm.ColorsList[0], red());
  EXPECT_EQ(cm.ColorsList[1], blue());
}

TEST_F(EffectsTest, GetNextColorWalksInOrderOrKeepsTheIndexForAnUnknownMethod) {
  ColorsManager& cm = palette({red(), green(), blue()});
  // `ready` is the index used last. From 2 in a palette of three, looping gives 0 and not looping
  // gives 3. The value 7 is neither Sequential nor Random and returns the 2 it was given.
  struct Case {
    Methods method;
    int ready;
    bool loop;
    int expected;
  } cases[] = {
      {Methods::Sequential, 2, true, 0},
      {Methods::Sequential, 0, true, 1},
      {Methods::Sequential, 2, false, 3},  // one past the end: the caller validates
      {Methods(7), 2, true, 2},
  };
  for (const Case& c : cases) {
    // Starts at -1, which no case expects, so the check below proves that the call wrote the
    // chosen index here as well as returning it.
    int current = -1;
    EXPECT_EQ(cm.GetNextColor(c.method, c.ready, current, false, c.loop), c.expected) << c.ready;
    EXPECT_EQ(current, c.expected);
  }
}

TEST_F(EffectsTest, RandomDrawsNeverRepeatWhenAskedAndEndOnTinyPalettes) {
  ColorsManager& cm = palette({red(), green(), blue()});
  std::set<int> seen;
  // With index 1 excluded, 200 draws are enough for both 0 and 2 to turn up, barring a vanishingly
  // small chance.
  for (int i = 0; i < 200; ++i) {
    int current = 0;
    int r = cm.GetNextColor(Methods::Random, 1, current, true, true);
    EXPECT_NE(r, 1);
    seen.insert(r);
  }
  EXPECT_EQ(seen, (std::set<int>{0, 2}));

  // Without AlwaysNewMaterial every index of the palette comes up, and none outside it.
  seen.clear();
  for (int i = 0; i < 200; ++i) {
    int current = 0;
    seen.insert(cm.GetNextColor(Methods::Random, 1, current, false, true));
  }
  EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));

  // One entry: the only index; no entry: the last-used index. Both return at once.
  ColorsManager& one = palette({red()});
  // With one entry no index differs from the last one, so a draw repeated until it found another
  // would never end.
  int current = -1;
  EXPECT_EQ(one.GetNextColor(Methods::Random, 0, current, true, true), 0);
  ColorsManager& none = palette({});
  EXPECT_EQ(none.GetNextColor(Methods::Random, 4, current, true, true), 4);
  EXPECT_EQ(none.GetNextColor(Methods::Random, 4, current, false, true), 4);
  EXPECT_EQ(current, 4);
}

TEST_F(EffectsTest, GetColorsInfoOutsideThePaletteIsNoneWithAWarning) {
  ColorsManager& cm = palette({red(), blue()});
  // Stops the test if there is no entry, since the next line reads through the result.
  ASSERT_TRUE(cm.GetColorsInfo(1));
  EXPECT_EQ(cm.GetColorsInfo(1)->spriteColor, blue());
  for (int bad : {2, -1}) {
    logs.clear();
    EXPECT_FALSE(cm.GetColorsInfo(bad));
    EXPECT_TRUE(warned("palette index " + std::to_string(bad))) << bad;
  }
}

// Plain pointers to components that belong to nodes of the engine; they are valid only while those
// nodes exist.
struct Burst {
  Tesk_ParticleSystem* fx;
  ParticleSystem *sparks, *puff, *extra;
};

// Gives each particle system a renderer and puts it under the root. "Sparks" is listed for its
// material and "Puff" for its colour, while "Extra" stands only in the secondary lists, so any
// change to it shows that the wrong list was used.
Burst makeBurst(Engine& engine) {
  Node& root = engine.createNode("Burst");
  auto sys = [&](const char* name) {
    Node& n = engine.createNode(name, &root);
    n.addComponent<ParticleSystemRenderer>();
    return &n.addComponent<ParticleSystem>();
  };
  Burst b{&root.addComponent<Tesk_ParticleSystem>(), sys("Sparks"), sys("Puff"), sys("Extra")};
  b.fx->MaterialsToChange = {b.sparks};
  b.fx->ColorsToChange = {b.puff};
  b.fx->SecondaryMaterialsToChange = {b.extra};
  b.fx->SecondaryColorsToChange = {b.extra};
  return b;
}

TEST_F(EffectsTest, ChangeColorsRecoloursOnlyThePrimaryLists) {
  ColorsManager& cm = palette({red(), blue()});
  Burst b = makeBurst(engine);
  // Kept from before the call, so that the untouched renderer can be compared with its own earlier
  // material.
  MaterialRef extraMat = b.extra->getComponent<ParticleSystemRenderer>()->sharedMaterial();
  cm.ChangeColors(b.fx, 1);
  auto* sparks = b.sparks->getComponent<ParticleSystemRenderer>();
  // The trail has a material of its own and must follow the palette together with the particles.
  EXPECT_EQ(sparks->sharedMaterial(), cm.colorsInfo[1].colorMat);
  EXPECT_EQ(sparks->trailMaterial, cm.colorsInfo[1].colorMat);
  EXPECT_EQ(b.puff->main.startColor.mode, MinMaxGradient::Mode::Color);
  EXPECT_EQ(b.puff->main.startColor.color, blue());
  EXPECT_EQ(b.extra->getComponent<ParticleSystemRenderer>()->sharedMaterial(), extraMat);
  EXPECT_EQ(b.extra->main.startColor.color, Color::white());

  // Outside the palette, on either side: a warning, and the burst keeps what it had.
  for (int bad : {2, -1}) {
    // Both bad indexes look for the same text, so without clearing, the first warning would also
    // satisfy the second round.
    logs.clear();
    cm.ChangeColors(b.fx, bad);
    EXPECT_TRUE(warned("ChangeColors")) << bad;
    EXPECT_EQ(b.puff->main.startColor.color, blue()) << bad;
    EXPECT_EQ(sparks->sharedMaterial(), cm.colorsInfo[1].colorMat) << bad;
  }
  // There is no burst to inspect here; the call only has to return without crashing.
  cm.ChangeColors(nullptr, 0);
}

TEST_F(EffectsTest, SetMaterialColorsSelectsTheSetWhereItExistsAndWritesIt) {
  MaterialRef a = Material::make(ShaderKind::ToonLit, Color::white(), "a");
  MaterialRef b = Material::make(ShaderKind::ToonLit, Color::white(), "b");
  Tesk_ColorManagerEffects& sw = engine.createNode("Switcher").addComponent<Tesk_ColorManagerEffects>();
  // Makes one set of two properties, with the rim colour at half the base colour, so that writing
  // only the base would be noticed.
  auto set = [](Color c) {
    MaterialColors mc;
    mc.colors = {{c, "_BaseColor"}, {c * 0.5f, "_RimColor"}};
    return mc;
  };
  sw.materials.emplace_back(a);
  sw.materials[0].properties = {set(red()), set(green()), set(blue())};
  sw.materials.emplace_back(b);
  sw.materials[1].properties = {set(blue())};
  // The number counts from 1, so 2 selects the set at position 1, which is green for the first
  // material. The second material has a single set, so its selection stays at 0, yet that set is
  // still written and turns it blue.
  sw.SetMaterialColors(2);
  EXPECT_EQ(sw.materials[0].selectedProperty, 1);
  EXPECT_EQ(sw.materials[1].selectedProperty, 0);
  EXPECT_EQ(a->color(), green());
  EXPECT_EQ(a->getColor("_RimColor"), green() * 0.5f);
  EXPECT_EQ(b->color(), blue());
}

TEST_F(EffectsTest, AutoFillReadsThePaletteBackFromTheSwitchersMaterials) {
  Node& n = engine.createNode("Palette", nullptr, false);
  // The switcher sits on the same node and is added before activation, so the manager has found it
  // by the time `cme` is checked.
  auto& sw = n.addComponent<Tesk_ColorManagerEffects>();
  MaterialRef one = Material::make(ShaderKind::ToonLit, Color::white(), "one");
  MaterialRef two = Material::make(ShaderKind::ToonLit, red(), "two");
  sw.materials.emplace_back(one);
  sw.materials[0].properties[0].colors = {{green(), "_BaseColor"}};
  sw.materials.emplace_back(two);
  // Each material's own colour differs from its set: "two" is red but its set says white.
  // Expecting white proves that the palette is read from the sets and not from the materials.
  sw.materials[1].properties[0].colors = {{Color::white(), "_BaseColor"}};
  auto& cm = n.addComponent<ColorsManager>();
  n.setActive(true);
  EXPECT_EQ(cm.cme.get(), &sw);
  // The palette has no entries of its own here; this call fills it from the switcher, one entry
  // per material and in the same order.
  cm.Refresh();
  ASSERT_EQ(cm.colorsInfo.size(), 2u);
  EXPECT_EQ(cm.colorsInfo[0].colorMat, one);
  EXPECT_EQ(cm.colorsInfo[0].spriteColor, green());
  EXPECT_EQ(cm.colorsInfo[1].colorMat, two);
  EXPECT_EQ(cm.colorsInfo[1].spriteColor, Color::white());
  EXPECT_EQ(cm.ColorsList.size(), 2u);
  for (const char* line :
       {"cme mat count2", "index = 0", "A one", "index = 1", "A two", "c", "Auto filled colors"})
    EXPECT_TRUE(logged(line)) << line;
}

TEST_F(EffectsTest, AutoFillWithoutSwitcherLogsAndKeepsThePalette) {
  ColorsManager& cm = palette({red()});
  // Without a switcher there is nothing to fill from, so the call logs that and the single entry
  // stays instead of being cleared.
  cm.AutoFillColors();
  EXPECT_TRUE(logged("3"));
  EXPECT_TRUE(logged("cm effects not found"));
  EXPECT_EQ(cm.colorsInfo.size(), 1u);
}

TEST_F(EffectsTest, RainbowAssetHandsOutMaterialsInOrderOrAtRandom) {
  using G = RainbowColorsSO::getColorMethods;
  RainbowColorsSO so;
  // The names are the positions 0 to 4, which makes a failed comparison easy to place.
  for (int i = 0; i < 5; ++i)
    so.MaterialsList.push_back(Material::make(ShaderKind::Unlit, red(), std::to_string(i)));
  // 4 is the last of five positions, so the next one wraps to 0. The unknown method 9 further down
  // hands back the material at the given position.
  EXPECT_EQ(so.GetNextColor(G::Sequential, 4, false), so.MaterialsList[0]);
  EXPECT_EQ(so.GetNextColor(G::Sequential, 0, false), so.MaterialsList[1]);
  EXPECT_EQ(so.GetNextColor(G(9), 3, false), so.MaterialsList[3]);
  for (int i = 0; i < 100; ++i) EXPECT_NE(so.GetNextColor(G::Random, 2, true), so.MaterialsList[2]);

  RainbowColorsSO single;
  single.MaterialsList = {so.MaterialsList[0]};
  // Asking for a new material cannot be met with a single entry, so that entry is returned; an
  // empty list gives null, which callers have to expect.
  EXPECT_EQ(single.GetNextColor(G::Random, 0, true), so.MaterialsList[0]);
  EXPECT_EQ(RainbowColorsSO{}.GetNextColor(G::Random, 0, true), nullptr);
}

}  // namespace
}  // namespace ra::test
