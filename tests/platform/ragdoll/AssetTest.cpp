// The animation and humanoid files in the asset folder load through the data layer as they stand.
#include <gtest/gtest.h>

#include "platform/anim/AnimTypes.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Check.h"
#include "platform/data/TemplateRef.h"
#include "platform/ragdoll/HumanoidBuilder.h"
#include "platform/ragdoll/Puppet.h"
#include "platform/ragdoll/RagdollTypes.h"

namespace ra {
namespace {

TEST(AnimAssets, EveryClipControllerAndHumanoidTemplateChecks) {
  registerAnimTypes();
  registerRagdollTypes();
  AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  int seen = 0;
  for (const std::string& f : AssetDatabase::instance().listJsonFiles()) {
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: "anim/a.json" gives 0 and is checked, "x/anim/a.json" gives npos and is skipped.
    if (f.rfind("anim/", 0) != 0 && f.rfind("templates/humanoid", 0) != 0) continue;
    ++seen;
    auto r = checkAsset(f);
    EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  }
  // Without a lower bound, a wrong root or a renamed folder would leave the loop with nothing to
  // check and the test would still pass.
  EXPECT_GE(seen, 9);
}

TEST(AnimAssets, EnemyTemplateBuildsAnAnimatedHumanoid) {
  registerAnimTypes();
  registerRagdollTypes();
  AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  Engine engine;
  Node* n = TemplateRef("templates/humanoid_enemy.json").instantiate(engine, nullptr, {1, 0, 0}, {});
  ASSERT_TRUE(n);
  auto* b = n->getComponent<HumanoidBuilder>();
  // No frame has run yet, so instantiating the template must by itself have built the humanoid.
  ASSERT_TRUE(b && b->humanoid().puppet);
  EXPECT_EQ(b->humanoid().puppet->muscles.size(), 11u);
  ASSERT_TRUE(b->humanoid().animator);
  engine.frame(0.02f);
  EXPECT_EQ(b->humanoid().animator->currentState(), "Idle");
  EXPECT_NEAR(b->humanoid().muscle("Pelvis")->position().x, 1, 1e-3f);
}

}  // namespace
}  // namespace ra
