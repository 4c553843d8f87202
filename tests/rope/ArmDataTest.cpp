// The arm as a scene file describes it: every field name resolves, the settings (listed before the
// controller) start the build once the scene is in, and a touch works end to end.
#include <gtest/gtest.h>

#include "app/Registration.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Registry.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/ropesim/Rope.h"
#include "rope/Player_DragPointHandler.h"
#include "rope/Player_Effects.h"
#include "rope/RopeHandLogic.h"

namespace ra::test {
namespace {

// The asset root belongs to a shared instance that outlives each test, so it is pointed at the
// fixtures before a test and put back afterwards. The engine is a member, so each test gets a new
// one.
class ArmDataTest : public ::testing::Test {
 protected:
  Engine engine;
  void SetUp() override {
    registerAllTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  }
  void TearDown() override { AssetDatabase::instance().setRoot(RA_ASSETS_DIR); }
};

// Scene files refer to types and fields by string, so a renamed or unregistered one would compile
// and fail only at load. The lists pin the exact spellings, odd ones included.
TEST_F(ArmDataTest, RegisteredUnderTheirOwnNamesWithTheirFields) {
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  } cases[] = {
      {"RopeHandLogic",
       {"rope",
        "blueprint",
        "solver",
        "cursor",
        "rhs",
        "p_dragger",
        "p_dph",
        "ropeRend",
        "Shoulder",
        "Hand",
        "StaticShoulder",
        "StaticHand",
        "attachment1",
        "rope_thickness",
        "rope_RetreatThickness",
        "MinRhLength",
        "MaxRhLengthAdd",
        "LengthChangeSpeed",
        "currentRHLength",
        "isInitialized",
        "hasDetected",
        "DetectedDraggable",
        "DetectedEnemy",
        "canDragObject",
        "oldPos",
        "Debug_HandObj"}},
      {"RopeHandSettings", {"solver", "rope", "rhl"}},
      {"Player_DragPointHandler",
       {"rope", "shoulderRaycatPos", "returnPos", "DragPoint", "retractSpeed", "launchSpeed", "blockingLayer",
        "DP_desiredPos", "dirToDP", "distToDP", "MousePosWasObstructed", "MousePosCurrentlyObstructed",
        "MouseCleared", "showTracerPath", "gizPrefab", "isInitialized", "TraceBackPointsVectors"}},
      {"Player_Effects",
       {"rhl", "rope", "faceController", "FaceMesh", "Anim", "baseLength", "currentRopeLength",
        "LerpedStrain", "Strain", "redStrain", "PullCurve", "NormalColor", "StrainedColor", "CurrentColor",
        "ropeHolder", "NormalHandHolder", "solver", "fbik"}},
  };
  // A missing type stops the test because the pointer is used next; a missing field is only
  // recorded, so one run reports all of them.
  for (const Case& c : cases) {
    const TypeInfo* t = Registry::instance().find(c.type);
    ASSERT_NE(t, nullptr) << c.type;
    for (const char* f : c.fields) EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
  }
  // Methods are looked up by name as well. The loop above has already shown that both types are
  // found, so the results can be used directly.
  EXPECT_NE(Registry::instance().find("Player_Effects")->method("DisableRopeHand"), nullptr);
  EXPECT_NE(Registry::instance().find("RopeHandLogic")->method("UninitializeRHL"), nullptr);
}

// The checks follow the arm in order: built at rest, tip stopped by the wall after one frame, then
// rope length catching up over many frames.
TEST_F(ArmDataTest, SceneBuildsTheArmAndATouchBehindTheWallStopsAtIt) {
  auto loaded = SceneLoader(engine).loadScene("scenes/arm.json");
  ASSERT_TRUE(loaded.ok()) << loaded.error().message;
  auto* rhl = engine.findFirst<RopeHandLogic>();
  auto* dph = engine.findFirst<Player_DragPointHandler>();
  auto* effects = engine.findFirst<Player_Effects>();
  ASSERT_TRUE(rhl && dph && effects);
  // Loading alone does not finish the arm; it gets four frames, 0.08 s, to become initialized.
  for (int i = 0; i < 4; ++i) engine.frame(0.02f);
  ASSERT_TRUE(rhl->isInitialized);
  // The length before any touch, from which the growth to 7 at the end is measured.
  EXPECT_NEAR(rhl->rope->restLength(), 4, 1e-3f);
  EXPECT_EQ(effects->rhl, rhl);
  EXPECT_TRUE(effects->RopeMaterial);

  Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  // Projecting the wanted world point through the scene's own camera gives the pixel to press,
  // whatever the screen size or camera placement.
  Vector3 s = cam->worldToScreenPoint({2, -2, 0});
  engine.subsystem<InputSystem>().input().pushPointer(PointerAction::Down, {s.x, s.y});
  // The press is only queued until a frame runs, and this single frame must also bring the tip to
  // the wall.
  engine.frame(0.02f);
  EXPECT_TRUE(dph->MousePosWasObstructed);
  Vector3 tip = dph->DragPoint->position();
  // The tip's box touches the wall's face.
  EXPECT_NEAR(tip.x, -0.5f - Player_DragPointHandler::kTipHalfSize, 1e-3f);
  // Only x is cut short by the wall: the press aimed at (2, -2), and the tip keeps its height of
  // -2.
  EXPECT_NEAR(tip.y, -2, 1e-3f);
  // The rope lengthens over time rather than at once. 60 frames of 0.02 s give it 1.2 s to go from
  // 4 to 7, and the tolerance of 0.21 is 3% of the final length.
  for (int i = 0; i < 60; ++i) engine.frame(0.02f);
  EXPECT_NEAR(rhl->rope->restLength(), 7, 0.21f);
}

}  // namespace
}  // namespace ra::test
