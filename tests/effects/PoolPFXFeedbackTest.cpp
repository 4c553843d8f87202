/*
 * Plays pooled particle effects through feedbacks and checks when, where and in what colour they
 * appear. The tests share one player on one node: colour() appends a feedback to it, a play starts
 * a wait of about a tenth of a second, and only then does SpawnedObject point at an instance from
 * the pool. Feedbacks pile up on that player, so a test that plays several in turn switches the
 * earlier ones off. The palette is reached through ColorsManager::cm and is set or cleared before
 * the first play.
 */
#include "EffectsFixture.h"
#include "effects/PoolPFXFeedbacks.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/pool/ObjectPool.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace ra::test {
namespace {

using Modes = PoolPositionModes;

class PoolPFXTest : public EffectsTest {
 protected:
  ObjectPool& pool = engine.subsystem<ObjectPool>();
  Node& playerNode = engine.createNode("HitFB");
  FeedbackPlayer& player = playerNode.addComponent<FeedbackPlayer>();

  PlayerFeedback_TeskPoolPFXCustomColor& colour() {
    auto f = std::make_unique<PlayerFeedback_TeskPoolPFXCustomColor>();
    f->ParticlesPrefab = TemplateRef("templates/burst.json");
    return player.addFeedback(std::move(f));
  }
  /// Plays and lets the spawn delay pass; returns the effect spawned.
  template <class F>
  auto* playAndSpawn(F& f, Vector3 at = {}) {
    // 0.15 s outlasts the spawn delay but ends before even an effect with a DespawnTime of 0 goes
    // back, so the result is still out of the pool. It is null when nothing spawned.
    player.Play(at, 1);
    run(0.15f);
    return f.SpawnedObject.get();
  }
  Color puffColour(Tesk_ParticleSystem& fx) { return fx.ColorsToChange[0]->main.startColor.color; }
};

TEST_F(PoolPFXTest, SpawnsAfterTheDelayAndReturnsDespawnTimePlusATenthLater) {
  ColorsManager& cm = palette({red(), green(), blue()});
  (void)cm;
  auto& f = colour();
  player.Play({}, 1);
  run(0.05f);
  EXPECT_FALSE(f.SpawnedObject);
  run(0.1f);
  Tesk_ParticleSystem* fx = f.SpawnedObject.get();
  ASSERT_TRUE(fx);
  Node& n = fx->node();
  EXPECT_TRUE(pool.isSpawned(n));
  // The clock stands at 0.15 s. Being out at 3.15 s and back at 3.30 s brackets 0.1 of delay, 3 of
  // stay and the extra 0.1, which is 3.2 s.
  run(3.0f);
  EXPECT_TRUE(pool.isSpawned(n));
  run(0.15f);
  EXPECT_FALSE(pool.isSpawned(n));
  EXPECT_FALSE(n.activeSelf());
}

TEST_F(PoolPFXTest, PositionModesOffsetAndParenting) {
  palette({red()});
  Node& anchor = engine.createNode("Anchor");
  anchor.setPosition({-4, 0, 0});
  playerNode.setPosition({7, 0, 0});
  // Each expected point is the mode's base plus the offset: {2, 0, 5} becomes {2, 1, 5} and {9, 9,
  // 8} becomes {9, 10, 8}. A null parent means the effect stays at the top level.
  struct Case {
    Modes mode;
    bool setParent;
    Node* parent;
    Vector3 expected;
  } cases[] = {
      {Modes::Script, true, nullptr, {2, 1, 5}},           // the play position; never parented
      {Modes::WorldPosition, false, nullptr, {9, 10, 8}},  // ignores the play position
      {Modes::FeedbackPosition, true, &playerNode, {7, 1, 0}},
      {Modes::Transform, true, &anchor, {-4, 1, 0}},
  };
  for (const Case& c : cases) {
    auto& f = colour();
    f.PositionMode = c.mode;
    f.SetParent = c.setParent;
    f.Offset = {0, 1, 0};
    f.TargetWorldPosition = {9, 9, 8};
    f.InstantiatedPosition = &anchor;
    f.Active = true;
    player.Play({2, 0, 5}, 1);
    // Clearing Active does not cancel the spawn already waiting; the effect still appears.
    f.Active = false;  // later cases play the same player
    run(0.15f);
    ASSERT_TRUE(f.SpawnedObject) << int(c.mode);
    Node& n = f.SpawnedObject->node();
    EXPECT_EQ(n.position(), c.expected) << int(c.mode);
    EXPECT_EQ(n.parent(), c.parent) << int(c.mode);
  }
  // Parented to the feedback's node: it moves with it.
  Node& withPlayer = player.getFeedbacks<PlayerFeedback_TeskPoolPFXCustomColor>()[2]->SpawnedObject->node();
  // Index 2 is the FeedbackPosition case; the child keeps its offset of 1 in y as the node goes
  // from 7 to 8 in x.
  playerNode.setPosition({8, 0, 0});
  EXPECT_EQ(withPlayer.position(), (Vector3{8, 1, 0}));
}

TEST_F(PoolPFXTest, TransformModeWithoutATransformSaysSoAndLeavesTheParent) {
  palette({red()});
  auto& f = colour();
  f.PositionMode = Modes::Transform;
  f.SetParent = true;
  Tesk_ParticleSystem* fx = playAndSpawn(f, {1, 2, 3});
  ASSERT_TRUE(fx);
  EXPECT_TRUE(logged("Set Parent Transform in Inspector"));
  EXPECT_EQ(fx->node().parent(), nullptr);
}

TEST_F(PoolPFXTest, WalksThePaletteInOrderAndHonoursAFixedColour) {
  ColorsManager& cm = palette({red(), green(), blue()});
  auto& f = colour();
  std::vector<Color> seen;
  // The index moves on before a colour is taken, so from 0 the walk is 1, 2, 0, 1, 2 and the first
  // effect is green.
  for (int i = 0; i < 5; ++i) seen.push_back(puffColour(*playAndSpawn(f)));
  EXPECT_EQ(seen, (std::vector<Color>{green(), blue(), red(), green(), blue()}));
  EXPECT_EQ(f.CurrentIndex, 2);
  EXPECT_EQ(f.colorsManager.get(), &cm);

  // Only 0 to 2 exist, so 5 is refused and the walk goes on from 2 to 0, red. A valid index pins
  // the colour instead.
  f.SetCustomColor(5);
  EXPECT_TRUE(logged("Set color does not exist in color manager"));
  EXPECT_EQ(puffColour(*playAndSpawn(f)), red());
  f.SetCustomColor(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(puffColour(*playAndSpawn(f)), green());

  // A fixed index that the palette lost meanwhile: a message, then a random entry.
  cm.colorsInfo.pop_back();
  cm.colorsInfo.pop_back();
  // Red alone is left, so index 1 is gone and the random draw has one possible result.
  cm.InitializeLists();
  logs.clear();
  EXPECT_EQ(puffColour(*playAndSpawn(f)), red());
  EXPECT_TRUE(logged("Color to set does not exist in color manager"));
}

TEST_F(PoolPFXTest, MethodFormOfSetCustomColorDrawsFromTheGivenIndexAndLoopFlag) {
  ColorsManager& cm = palette({red(), green(), blue()});
  auto& f = colour();
  f.colorsManager = &cm;
  struct Case {
    int from;
    bool loop;
    int expected;
  } cases[] = {{0, true, 1}, {1, true, 2}, {2, true, 0}, {2, false, 3}};
  for (const Case& c : cases) {
    // Sequential takes the entry after the given one: 0 gives 1, and with the loop flag 2 wraps to
    // 0. The caller's index is used, so the feedback's own CurrentIndex stays put.
    f.SetCustomColor(ColorsManager::Methods::Sequential, c.from, false, c.loop);
    EXPECT_TRUE(f.customColorSet);
    EXPECT_EQ(f.ColorToSet, c.expected) << c.from;
    EXPECT_EQ(f.CurrentIndex, 0);
  }
}

TEST_F(PoolPFXTest, CustomScaleHoldsOnAReusedInstance) {
  palette({red()});
  auto& f = colour();
  f.DespawnTime = 0;
  f.CustomScale = true;
  f.ScaleFactor = 3;
  Tesk_ParticleSystem* first = playAndSpawn(f);
  run(0.2f);
  ASSERT_FALSE(pool.isSpawned(first->node()));
  f.ScaleFactor = 2;
  // The instance was scaled by 3 on its first use, so multiplying into what it had would give 6.
  // The factor has to replace the old scale.
  EXPECT_EQ(playAndSpawn(f), first);
  EXPECT_EQ(first->node().localScale(), (Vector3{2, 2, 2}));
}

TEST_F(PoolPFXTest, InactiveFeedbacksAndBrokenTemplatesSpawnNothing) {
  palette({red()});
  auto& off = colour();
  off.Active = false;
  player.Play({}, 1);
  run(0.2f);
  EXPECT_FALSE(off.SpawnedObject);
  EXPECT_EQ(pool.instanceCount(), 0u);

  off.Active = true;
  off.ParticlesPrefab = TemplateRef("templates/plain.json");  // no Tesk_ParticleSystem on it
  player.Play({}, 1);
  run(0.2f);
  EXPECT_FALSE(off.SpawnedObject);
  EXPECT_TRUE(logged("didnt pool obg"));
}

TEST_F(PoolPFXTest, WithoutAPaletteTheEffectKeepsItsColours) {
  ColorsManager::cm = nullptr;
  auto& f = colour();
  Tesk_ParticleSystem* fx = playAndSpawn(f);
  ASSERT_TRUE(fx);
  EXPECT_EQ(puffColour(*fx), Color::white());
  EXPECT_TRUE(warned("no colour manager"));
}

TEST_F(PoolPFXTest, PlainSpawnersOfBothGenerationsPlaceAtTheirNode) {
  auto& hosted = player.addFeedback(std::make_unique<PlayerFeedback_TeskPoolSpawnPFX>());
  hosted.ParticlesPrefab = TemplateRef("templates/plain.json");
  Node& legacyNode = engine.createNode("LegacyFB");
  legacyNode.setPosition({0, 5, 0});
  auto& list = legacyNode.addComponent<FeedbackList>();
  auto& legacy = legacyNode.addComponent<TeskFeedbackPoolSpawnPFX>();
  legacy.ParticlesPrefab = TemplateRef("templates/plain.json");
  legacy.SetParent = true;
  playerNode.setPosition({3, 0, 0});
  // Neither node is at {9, 9, 9}, so a spawner that took the play position would fail below.
  player.Play({9, 9, 9}, 1);
  list.Play({9, 9, 9}, 1);
  run(0.15f);
  ASSERT_TRUE(hosted.SpawnedObject && legacy.SpawnedObject);
  EXPECT_EQ(hosted.SpawnedObject->position(), (Vector3{3, 0, 0}));
  EXPECT_EQ(legacy.SpawnedObject->position(), (Vector3{0, 5, 0}));
  EXPECT_EQ(legacy.SpawnedObject->parent(), &legacyNode);
}

TEST_F(PoolPFXTest, LegacyPaletteMemberRecoloursOnItsOwnSequence) {
  palette({red(), green()});
  Node& n = engine.createNode("LegacyFB");
  auto& list = n.addComponent<FeedbackList>();
  auto& f = n.addComponent<TeskFeedbackPoolPFXCustomColor>();
  f.ParticlesPrefab = TemplateRef("templates/burst.json");
  list.Play({1, 1, 1}, 1);
  EXPECT_EQ(f.runningSequenceCount(), 1u);
  run(0.15f);
  ASSERT_TRUE(f.SpawnedObject);
  EXPECT_EQ(puffColour(*f.SpawnedObject), green());
  EXPECT_EQ(f.SpawnedObject->node().position(), (Vector3{1, 1, 1}));
}

TEST_F(PoolPFXTest, AWarmPoolMakesNoNewNodesForABurst) {
  palette({red(), green(), blue()});
  auto& f = colour();
  f.DespawnTime = 0.2f;
  auto burst = [&] {
    // Four plays at once need four instances. Delay, stay and the extra tenth end at about 0.4 s,
    // within the 0.5 s run, so the next burst finds them free.
    for (int i = 0; i < 4; ++i) player.Play({}, 1);
    run(0.5f);
  };
  burst();
  size_t warm = pool.instanceCount();
  EXPECT_EQ(warm, 4u);
  for (int i = 0; i < 5; ++i) burst();
  EXPECT_EQ(pool.instanceCount(), warm);
}

}  // namespace
}  // namespace ra::test
