// Each shipped level left alone: nothing the designer placed may act before the player touches
// the screen. Enemies placed inside a prop, half off a platform's edge or too close to each other
// shove, fall or die on their own, and a pickup that overlaps a platform or a gunman's raised arm
// is collected at load, so the level is won (or its gems handed out) without a touch. Nor is an
// enemy settling onto the ground hit by it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "economy/Meta_Item.h"
#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/Hazards.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/TextElement.h"
#include "../support/ShippedData.h"
#include "../support/TempFolder.h"

namespace ra {
namespace {

const int kLastLevel = test::shippedLastLevelIndex();

class LevelLayout : public ::testing::TestWithParam<int> {};

TEST_P(LevelLayout, UntouchedEnemiesAndPickupsStayWhereTheyWerePlaced) {
  const int index = GetParam();
  const test::TempFolder temp("ropearm-layout-" + std::to_string(index));
  const std::filesystem::path& folder = temp.path();
  RunOptions o;
  o.scene = index;
  o.seconds = 100;
  o.seed = 2;
  o.savePath = folder.string();
  o.quiet = true;
  auto session = std::make_unique<GameSession>(o);
  ASSERT_TRUE(session->start());
  session->frame();
  EnemiesHolder* roster = nullptr;
  for (Node* r : session->engine().sceneRoots())
    if (!roster) roster = r->getComponentInChildren<EnemiesHolder>();
  ASSERT_NE(roster, nullptr) << "level " << index;
  // By the enemy's rig (Enemy0, Enemy1, ...): the brain's own node is "Enemy" in every rig.
  auto rigName = [](const EnemyBrain& b) { return b.node().parent() ? b.node().parent()->name : b.node().name; };
  std::map<std::string, Vector3> placed;
  for (const auto& brain : roster->AliveEnemyBrains) placed[rigName(*brain)] = brain->node().position();
  ASSERT_EQ(int(placed.size()), roster->maxCount);
  const size_t pickups = session->engine().findAll<Meta_Item>().size();
  // An enemy standing on a moving platform rides it: he is judged against where it took him.
  struct Ride {
    Node* platform;
    Vector3 start;
  };
  std::vector<Ride> rides;
  for (MovingPlatform* m : session->engine().findAll<MovingPlatform>()) rides.push_back({&m->node(), m->node().position()});
  auto carriedBy = [&](Vector3 feet) -> const Ride* {
    for (const Ride& r : rides) {
      const float half = r.platform->localScale().x / 2, top = r.start.y + r.platform->localScale().y / 2;
      if (std::fabs(feet.x - r.start.x) <= half && std::fabs(feet.y - top) < 0.15f) return &r;
    }
    return nullptr;
  };
  std::map<std::string, const Ride*> riders;
  for (const auto& brain : roster->AliveEnemyBrains) riders[rigName(*brain)] = carriedBy(brain->node().position());

  // Long enough for every ragdoll to settle and for anything falling to have landed. Settling is
  // no hit: no hit text shows meanwhile.
  int hitTexts = 0;
  while (session->engine().time().time < 3) {
    session->frame();
    for (TextElement* t : session->engine().findAll<TextElement>())
      hitTexts += t->isActiveAndEnabled() && t->worldSpace() && t->text == "POW!";
  }
  EXPECT_EQ(hitTexts, 0) << "level " << index << ": hit feedback without a hit";
  EXPECT_EQ(int(roster->AliveEnemyBrains.size()), roster->maxCount) << "level " << index << ": an enemy died untouched";
  EXPECT_EQ(session->engine().findAll<Meta_Item>().size(), pickups) << "level " << index << ": a pickup was taken untouched";
  for (const auto& brain : roster->AliveEnemyBrains) {
    const Vector3 at = brain->node().position();
    const std::string name = rigName(*brain);
    Vector3 start = placed[name];
    if (const Ride* r = riders[name]) start = start + (r->platform->position() - r->start);
    EXPECT_LT(std::fabs(at.y - start.y), 0.5f) << "level " << index << ": " << name << " fell from "
                                               << start.y << " to " << at.y;
    EXPECT_LT(std::fabs(at.x - start.x), 0.8f) << "level " << index << ": " << name << " was shoved from x "
                                               << start.x << " to " << at.x;
    EXPECT_EQ(brain->currentDamage, 0) << "level " << index << ": " << name << " took damage untouched";
  }
  session.reset();
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelLayout, ::testing::Range(2, kLastLevel + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
