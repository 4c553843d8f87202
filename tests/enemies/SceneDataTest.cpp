// The enemy components as scene files name them: fields, list entries and the grabbable's drag
// events wired to the brain's puppet switch.
#include <gtest/gtest.h>

#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/EnemyTypes.h"
#include "enemies/LevelManager.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/ragdoll/Puppet.h"
#include "platform/ragdoll/RagdollTypes.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UiTypes.h"
#include "rope/Draggable.h"
#include "rope/GrabbingTypes.h"

namespace ra {
namespace {

class SceneDataTest : public ::testing::Test {
 protected:
  // Registration comes before any load, because the scene file names its components by type.
  // Moving the asset root to the fixtures folder makes the relative path "scenes/wired.json"
  // resolve there.
  void SetUp() override {
    registerPhysicsTypes();
    registerRagdollTypes();
    registerUiTypes();
    registerGrabbingTypes();
    registerEnemyTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  }
  // The asset database is one instance shared by the whole process, so a root left on the fixtures
  // would carry over into later tests.
  void TearDown() override { AssetDatabase::instance().setRoot(RA_ASSETS_DIR); }
  Engine engine;
};

TEST_F(SceneDataTest, AWiredEnemyLoadsAndSwitchesItsPuppetFromDragEvents) {
  SceneLoader loader(engine);
  auto loaded = loader.loadScene("scenes/wired.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  // The brain's start runs at the first frame after activation, so the checks on links and counts
  // wait for one.
  engine.frame(1 / 60.0f);

  Node* enemyNode = engine.find("Level/Enemies/Enemy");
  ASSERT_NE(enemyNode, nullptr);
  auto* brain = enemyNode->getComponent<EnemyBrain>();
  auto* grab = enemyNode->getComponent<Draggable>();
  auto* puppet = engine.find("Level/Enemies/Enemy/Ragdoll")->getComponent<Puppet>();
  ASSERT_TRUE(brain && grab && puppet);
  EXPECT_FLOAT_EQ(brain->maxDamage, 3);
  EXPECT_FLOAT_EQ(brain->otherExplosiveForce, 7);
  EXPECT_EQ(brain->pm.get(), puppet);

  auto* roster = engine.find("Level/Enemies")->getComponent<EnemiesHolder>();
  EXPECT_EQ(roster->maxCount, 1);
  EXPECT_EQ(roster->remainingText->text, "1/1");
  EXPECT_EQ(roster->lm.get(), engine.find("Level")->getComponent<LevelManager>());
  EXPECT_EQ(brain->enemiesHolder.get(), roster);

  auto* face = engine.find("Level/Enemies/Enemy/Face")->getComponent<Tesk_FaceController>();
  ASSERT_EQ(face->allExpressions.size(), 2u);
  // The mood and the piece nodes are checked together, since myState alone would not show that the
  // right pieces are active.
  EXPECT_EQ(face->myState, FaceExpressions::Happy);
  EXPECT_TRUE(engine.find("Level/Enemies/Enemy/Face/HE")->activeSelf());
  EXPECT_FALSE(engine.find("Level/Enemies/Enemy/Face/NM")->activeSelf());

  // The test never calls the brain itself: the ragdoll switch can only come through the drag
  // events wired in the scene. No frame runs between a change and its checks, so the events must
  // act within setIsBeingDragged. Release must bring the puppet back to Alive.
  grab->setIsBeingDragged(true);
  EXPECT_EQ(puppet->state(), PuppetState::Dead);
  EXPECT_TRUE(brain->isRagdoll);
  grab->setIsBeingDragged(false);
  EXPECT_EQ(puppet->state(), PuppetState::Alive);
  EXPECT_FALSE(brain->isRagdoll);
}

}  // namespace
}  // namespace ra
