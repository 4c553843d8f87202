// The effects as the shipped levels use them: each level's own palette and look, and a hit and a
// death followed through the world dump from the spawn of their bursts back to the pool.
#include <gtest/gtest.h>

#include <set>

#include "../support/TempFolder.h"
#include "app/GameSession.h"
#include "effects/ColorsManager.h"
#include "effects/InteractivityManager.h"
#include "effects/PoolPFXFeedbacks.h"
#include "effects/Tesk_ColorManagerEffects.h"
#include "effects/UI_ParticleSystem.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "platform/data/WorldDump.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/pool/ObjectPool.h"
#include "platform/pool/PooledInstance.h"
#include "platform/render/Material.h"
#include "platform/ui/TextElement.h"

namespace ra {
namespace {

class LevelEffectsTest : public ::testing::Test {
 protected:
  // Declared before the session, so it is destroyed after it: the folder outlives the session that
  // saves into it.
  test::TempFolder save;
  std::unique_ptr<GameSession> session;

  void SetUp() override {
    RunOptions o;
    o.scene = 1;
    o.seconds = 1000;
    // A fixed seed makes the random choices of the levels repeat from run to run.
    o.seed = 5;
    o.savePath = save.path().string();
    o.quiet = true;
    session = std::make_unique<GameSession>(o);
    ASSERT_TRUE(session->start());
    session->frame();
  }
  Engine& engine() { return session->engine(); }
  // Three frames pass before the index is compared, so the scene has time to become active.
  // ASSERT_EQ leaves only this helper on failure; the calling test goes on.
  void load(int index) {
    engine().subsystem<SceneManager>().loadScene(index);
    for (int i = 0; i < 3; ++i) session->frame();
    ASSERT_EQ(engine().subsystem<SceneManager>().activeSceneIndex(), index);
  }
  // Waits by engine time and not by a number of frames, so it can overshoot by part of a frame and
  // ends only if that time advances.
  void run(double seconds) {
    double until = engine().time().time + seconds;
    while (engine().time().time < until) session->frame();
  }
  /// True when the world dump shows node n (by path and position) with its pool mark as it is.
  bool inDump(const Node& n, const PooledInstance& mark) {
    const Json dump = dumpWorld(engine());
    Json p = Json::array({n.position().x, n.position().y, n.position().z});
    // The position must go through the same rounding as the dump, or equal places would compare as
    // different numbers.
    normalizeNumbers(p);
    for (const Json& d : dump["nodes"]) {
      // Pooled copies can share a path, so position and active state narrow the match before the
      // pool mark decides it.
      if (d["path"] != n.path() || d["position"] != p || d["active"] != n.activeSelf()) continue;
      for (const Json& c : d["components"])
        if (c["type"] == "PooledInstance" && c["fields"]["templateKey"] == mark.templateKey &&
            c["fields"]["spawned"] == mark.spawned && c["fields"]["spawnCount"] == mark.spawnCount)
          return true;
    }
    return false;
  }
  // Counts scene roots and kept roots with everything below them, so a node that moves between the
  // two does not change the total.
  size_t nodeCount() {
    size_t n = 0;
    // A lambda cannot name itself, so it receives itself as the first argument in order to
    // recurse.
    auto walk = [&](auto& self, Node& node) -> void {
      ++n;
      for (int i = 0; i < node.childCount(); ++i) self(self, *node.child(i));
    };
    for (Node* r : engine().sceneRoots()) walk(walk, *r);
    for (Node* r : engine().keptRoots()) walk(walk, *r);
    return n;
  }
  // Returns the first player whose node has this name, or null if the level has none, so callers
  // assert the result before using it.
  FeedbackPlayer* enemyPlayer(const char* name) {
    for (FeedbackPlayer* p : engine().findAll<FeedbackPlayer>())
      if (p->node().name == name) return p;
    return nullptr;
  }
};

TEST_F(LevelEffectsTest, EveryLevelHasItsOwnPaletteAndLook) {
  std::set<std::vector<uint32_t>> palettes;
  std::set<uint32_t> grounds;
  // Packs the colour into 24 bits, 8 per channel, and drops alpha: pure red becomes 255 << 16.
  // Colours closer than one 255th can share a key.
  auto key = [](Color c) {
    return uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255);
  };
  ASSERT_TRUE(GameManager::GameManagerInstance);
  // Copied before the loop, because the loop loads other scenes while it counts up to this value.
  const int last = GameManager::GameManagerInstance->LastLevelIndex;
  for (int level = 1; level <= last; ++level) {
    load(level);
    ColorsManager* cm = ColorsManager::cm.get();
    ASSERT_TRUE(cm) << level;
    EXPECT_GE(cm->ColorsList.size(), 3u) << level;
    // MaterialsList drops repeats, so equal sizes mean that no material appears twice in the
    // level's palette.
    EXPECT_EQ(cm->MaterialsList.size(), cm->colorsInfo.size()) << level;
    std::vector<uint32_t> p;
    for (Color c : cm->ColorsList) p.push_back(key(c));
    // The order is part of the key: the same colours in another order count as a different
    // palette.
    palettes.insert(p);
    ASSERT_TRUE(cm->cme && !cm->cme->materials.empty()) << level;
    // The switcher's materials are shared: one asset, a different colour set per level.
    grounds.insert(key(cm->cme->materials[0].meterial->color()));
    EXPECT_TRUE(InteractivityManager::im) << level;
  }
  // A set drops duplicates, so it reaches the number of levels only if no two are alike.
  EXPECT_EQ(palettes.size(), size_t(last));
  EXPECT_EQ(grounds.size(), size_t(last));
}

TEST_F(LevelEffectsTest, AHitBurstIsPaletteColouredAndGoesBackToThePool) {
  load(2);
  FeedbackPlayer* hit = enemyPlayer("HitFB");
  ASSERT_TRUE(hit);
  auto* burst = hit->getFeedback<PlayerFeedback_TeskPoolPFXCustomColor>();
  ASSERT_TRUE(burst);
  ColorsManager& cm = *ColorsManager::cm;
  // Worked out before Play, which moves CurrentIndex. In a palette of three, index 2 leads to 0.
  int expected = (burst->CurrentIndex + 1) % cm.count();
  hit->Play({1, 2, 0}, 1);
  session->frame();
  ASSERT_TRUE(burst->SpawnedObject);
  EXPECT_EQ(burst->CurrentIndex, expected);
  Tesk_ParticleSystem& fx = *burst->SpawnedObject;
  EXPECT_EQ(fx.ColorsToChange[0]->main.startColor.color, cm.colorsInfo[size_t(expected)].spriteColor);
  Node& n = fx.node();
  EXPECT_EQ(n.position(), (Vector3{1, 2, 0}));
  auto* mark = n.getComponent<PooledInstance>();
  ASSERT_TRUE(mark);
  EXPECT_TRUE(mark->spawned);
  EXPECT_TRUE(inDump(n, *mark));
  // Remembers which use of the pooled node this is, since the node may be spawned again during the
  // wait.
  uint32_t use = mark->spawnCount;
  // The extra 0.2 seconds leave room for the despawn to happen after its time is up.
  run(burst->DespawnTime + 0.2);
  // Back in the pool, unless a later hit of the running level already took it out again.
  if (mark->spawnCount == use) {
    EXPECT_FALSE(mark->spawned);
    EXPECT_FALSE(n.activeSelf());
  }
  EXPECT_TRUE(inDump(n, *mark));
}

TEST_F(LevelEffectsTest, ADeathPraisesOverTheEnemyAndABurstAgainTakesNoNewNodes) {
  load(3);
  FeedbackPlayer* death = enemyPlayer("DeathFB");
  ASSERT_TRUE(death);
  death->Play({0, 2, 0}, 1);
  run(0.3);
  std::vector<std::string> praise;
  // Collected while the burst is still showing; 0.3 seconds after the death there must be exactly
  // one text.
  for (UI_ParticleSystem* t : engine().findAll<UI_ParticleSystem>()) praise.push_back(t->UiText->text);
  ASSERT_EQ(praise.size(), 1u);
  const auto& stock = InteractivityManager::im->RandomTexts;
  EXPECT_NE(std::find(stock.begin(), stock.end(), praise[0]), stock.end());
  // Lets the first burst finish and return to the pool, so the counts below describe a pool that
  // is already filled.
  run(2);
  size_t warm = nodeCount();
  size_t pooled = engine().subsystem<ObjectPool>().instanceCount();
  death->Play({0, 2, 0}, 1);
  run(0.3);
  // Same totals for nodes and pooled instances: the second burst was served by objects the first
  // one left behind.
  EXPECT_EQ(nodeCount(), warm);
  EXPECT_EQ(engine().subsystem<ObjectPool>().instanceCount(), pooled);
}

}  // namespace
}  // namespace ra
