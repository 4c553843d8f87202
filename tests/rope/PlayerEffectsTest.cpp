// The player's effects: strain colour on rope and face, the cranky face, the animator triggers on
// press and release, and the switch to the ordinary hand at the level's end.
#include <gtest/gtest.h>

#include <memory>

#include "ArmFixture.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/ragdoll/FullBodyIk.h"

namespace ra::test {
namespace {

const Color kNormal{0.9f, 0.8f, 0.7f, 1.0f};
const Color kStrained{1.0f, 0.1f, 0.1f, 0.5f};

void expectColor(Color a, Color b) {
  EXPECT_NEAR(a.r, b.r, 1e-5f);
  EXPECT_NEAR(a.g, b.g, 1e-5f);
  EXPECT_NEAR(a.b, b.b, 1e-5f);
  EXPECT_NEAR(a.a, b.a, 1e-5f);
}

/// States named after the triggers. "Spread" is reachable only from "Idle", so ending in it after
/// one frame proves that "Idle" fired first in that frame.
std::shared_ptr<const AnimatorController> triggerController() {
  auto c = std::make_shared<AnimatorController>();
  for (const char* name : {"Start", "Idle", "Spread", "Celebrate"}) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    c->states.push_back({name, clip, 1});
  }
  c->defaultState = "Start";
  c->transitions = {
      {"Idle", "", "Idle", 0}, {"Spread", "Idle", "Spread", 0}, {"Celebrate", "", "Celebrate", 0}};
  return c;
}

class PlayerEffectsTest : public ArmTest {
 protected:
  Tesk_FaceController* face = nullptr;
  MeshRenderer* faceMesh = nullptr;
  Animator* anim = nullptr;
  FullBodyIk* ik = nullptr;
  Node* normalHand = nullptr;
  Node* eyesNormal = nullptr;
  Node* eyesCranky = nullptr;
  MaterialRef sharedFaceMaterial = Material::make(ShaderKind::ToonLit, Color::white(), "face");

  void SetUp() override {
    ArmTest::SetUp();
    buildArm([&] {
      Node& faceNode = root->createChild("Face");
      face = &faceNode.addComponent<Tesk_FaceController>();
      eyesNormal = &faceNode.createChild("EyesNormal");
      Node& mouthNormal = faceNode.createChild("MouthNormal");
      eyesCranky = &faceNode.createChild("EyesCranky", false);
      Node& mouthCranky = faceNode.createChild("MouthCranky", false);
      face->allExpressions = {{FaceExpressions::Normal, eyesNormal, &mouthNormal},
                              {FaceExpressions::Cranky, eyesCranky, &mouthCranky}};
      faceMesh = &faceNode.addComponent<MeshRenderer>();
      faceMesh->setSharedMaterial(sharedFaceMaterial);
      anim = &root->addComponent<Animator>();
      anim->setController(triggerController());
      ik = &root->addComponent<FullBodyIk>();
      normalHand = &root->createChild("NormalHand", false);

      effects = &solverNode->addComponent<Player_Effects>();
      effects->rope = rope;
      effects->faceController = face;
      effects->FaceMesh = faceMesh;
      effects->Anim = anim;
      effects->baseLength = 5;
      effects->redStrain = 0.6f;
      effects->NormalColor = kNormal;
      effects->StrainedColor = kStrained;
      effects->ropeHolder = ropeNode;
      effects->NormalHandHolder = normalHand;
      effects->solver = solver;
      effects->fbik = ik;
    });
    for (int i = 0; i < 10 && !rhl->isInitialized; ++i) frame();
    ASSERT_TRUE(rhl->isInitialized);
  }
};

TEST_F(PlayerEffectsTest, TakesTheControllerAndOwnMaterialsWhenCreated) {
  EXPECT_EQ(effects->rhl, rhl);
  ASSERT_TRUE(effects->RopeMaterial);
  ASSERT_TRUE(effects->FaceMaterial);
  EXPECT_NE(effects->RopeMaterial, ropeMesh->sharedMaterial());
  EXPECT_NE(effects->FaceMaterial, sharedFaceMaterial);
  EXPECT_EQ(ropeMesh->drawMaterial(), effects->RopeMaterial.get());
  EXPECT_EQ(faceMesh->drawMaterial(), effects->FaceMaterial.get());
}

TEST_F(PlayerEffectsTest, StrainColourFollowsTheCurveClampedAndPaintsRopeAndFaceAlike) {
  const float length = rope->currentLength();
  struct Case {
    const char* what;
    Curve curve;
    float baseLength;
    float strain, lerped;
    float t;  // expected blend factor
  } cases[] = {
      // The 0.01 goes on before the division: 0.01 short of the base length is strain 1.
      {"strain one", Curve::linear01(), length + 0.01f, 1, 1, 1},
      {"half", Curve::linear01(), 2 * (length + 0.01f), 0.5f, 0.5f, 0.5f},
      {"below zero", Curve::constant(-0.5f), 5, (length + 0.01f) / 5, -0.5f, 0},
      {"above one", Curve::constant(1.5f), 5, (length + 0.01f) / 5, 1.5f, 1},
      {"a quarter", Curve::constant(0.25f), 5, (length + 0.01f) / 5, 0.25f, 0.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    effects->PullCurve = c.curve;
    effects->baseLength = c.baseLength;
    effects->HandStrainColor();
    EXPECT_FLOAT_EQ(effects->currentRopeLength, length + 0.01f);
    EXPECT_FLOAT_EQ(effects->Strain, c.strain);
    EXPECT_FLOAT_EQ(effects->LerpedStrain, c.lerped);
    Color expected = kNormal + (kStrained - kNormal) * c.t;
    expectColor(effects->CurrentColor, expected);
    expectColor(effects->RopeMaterial->getColor("_BaseColor"), expected);
    expectColor(effects->FaceMaterial->getColor("_BaseColor"), expected);
  }
  expectColor(ropeMesh->sharedMaterial()->color(), Color::white());
  expectColor(sharedFaceMaterial->color(), Color::white());
}

TEST_F(PlayerEffectsTest, FaceIsCrankyOnlyStrictlyAboveTheRedStrain) {
  struct Case {
    float lerped;
    FaceExpressions face;
  } cases[] = {{0.9f, FaceExpressions::Cranky},
               {0.6f, FaceExpressions::Normal},
               {0.61f, FaceExpressions::Cranky},
               {0.0f, FaceExpressions::Normal},
               {-1.0f, FaceExpressions::Normal}};
  for (const Case& c : cases) {
    effects->PullCurve = Curve::constant(c.lerped);
    frame();  // the frame's work measures, tints and sets the face
    EXPECT_EQ(face->myState, c.face) << c.lerped;
    bool cranky = c.face == FaceExpressions::Cranky;
    EXPECT_EQ(eyesCranky->activeSelf(), cranky) << c.lerped;
    EXPECT_EQ(eyesNormal->activeSelf(), !cranky) << c.lerped;
  }
}

TEST_F(PlayerEffectsTest, PressFiresIdleAndReleaseSpreadAlsoWithinOneFrame) {
  press({2, 3, 0});
  frame();
  EXPECT_EQ(anim->currentState(), "Idle");
  frame();
  lift({2, 3, 0});
  frame();
  EXPECT_EQ(anim->currentState(), "Spread");
  anim->setTrigger("Celebrate");
  press({1, 3, 0});
  lift({1, 3, 0});
  frame();
  EXPECT_EQ(anim->currentState(), "Spread");
}

TEST_F(PlayerEffectsTest, DisableRopeHandStopsTheArmShowsTheHandAndCelebrates) {
  effects->DisableRopeHand();
  EXPECT_FALSE(rhl->isInitialized);
  EXPECT_FALSE(dph->isInitialized);
  EXPECT_FALSE(ik->enabled());
  EXPECT_FALSE(solver->enabled());
  EXPECT_FALSE(ropeNode->activeInHierarchy());
  EXPECT_TRUE(normalHand->activeInHierarchy());
  EXPECT_EQ(anim->currentState(), "Celebrate");

  // The frame's work goes on: the tint still follows the rope, touches still fire the triggers.
  LogCapture log;
  effects->PullCurve = Curve::constant(1);
  press({2, 3, 0});
  frame();
  EXPECT_EQ(anim->currentState(), "Idle");
  expectColor(effects->RopeMaterial->color(), kStrained);
  lift({2, 3, 0});
  frame();
  EXPECT_EQ(anim->currentState(), "Spread");
  EXPECT_FALSE(log.contains("detecting"));
}

// The last enemy can die while the arm holds a crate: the level's end lets the crate drop where it
// is (dynamic, no launch) and the celebrating face is relaxed whatever strain the arm had.
TEST_F(PlayerEffectsTest, EndingTheLevelMidHoldDropsTheHeldObjectAndRelaxesTheFace) {
  Draggable& crate = prop({1, 2, 0});
  effects->PullCurve = Curve::constant(1);
  press({1, 2, 0});
  frames(5);
  ASSERT_TRUE(crate.isBeingDragged());
  ASSERT_TRUE(crate.rb->isKinematic());
  ASSERT_EQ(face->myState, FaceExpressions::Cranky);
  effects->DisableRopeHand();
  EXPECT_FALSE(crate.isBeingDragged());
  EXPECT_FALSE(crate.rb->isKinematic());
  EXPECT_EQ(dragger->CurrentDetectedObject.get(), nullptr);
  EXPECT_FALSE(rhl->canDragObject);
  Vector3 at = crate.node().position();
  frames(5);  // the finger stays down; nothing moves the crate any more
  EXPECT_NEAR(Vector3::distance(crate.node().position(), at), 0, 1e-4f);
  EXPECT_LT(crate.rb->velocity().length(), 1e-4f);
  EXPECT_EQ(face->myState, FaceExpressions::Normal);
  EXPECT_TRUE(eyesNormal->activeSelf());
}

}  // namespace
}  // namespace ra::test
