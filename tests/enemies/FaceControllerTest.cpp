// The face switcher: only the pieces of the current mood are active, and a repeat touches nothing.
#include <gtest/gtest.h>

#include "enemies/Tesk_FaceController.h"
#include "platform/core/Engine.h"

namespace ra {
namespace {

struct FaceFixture : ::testing::Test {
  std::vector<std::string> probeLog;  // outlives the engine, whose teardown disables the probes
  Engine engine;
  Node& face = engine.createNode("Face");
  Tesk_FaceController& controller = face.addComponent<Tesk_FaceController>();
  std::vector<Node*> pieces;  // eyes, mouth of each entry in list order

  void entry(FaceExpressions mood, bool active) {
    Node& eyes = face.createChild("Eyes", active);
    Node& mouth = face.createChild("Mouth", active);
    controller.allExpressions.push_back({mood, &eyes, &mouth});
    pieces.push_back(&eyes);
    pieces.push_back(&mouth);
  }
  std::string shown() const {
    std::string s;
    for (Node* p : pieces) s += p->activeSelf() ? '1' : '0';
    return s;
  }
};

TEST_F(FaceFixture, StartsNormalSoAFirstNormalKeepsTheAuthoredFace) {
  entry(FaceExpressions::Normal, false);  // authored oddly on purpose: nothing may touch it
  entry(FaceExpressions::Happy, true);
  EXPECT_EQ(controller.myState, FaceExpressions::Normal);
  controller.SetState(FaceExpressions::Normal);
  EXPECT_EQ(shown(), "0011");
}

TEST_F(FaceFixture, SwitchesShowOnlyTheEntriesOfTheMood) {
  entry(FaceExpressions::Normal, true);
  entry(FaceExpressions::Happy, false);
  entry(FaceExpressions::Dead, false);
  entry(FaceExpressions::Happy, false);  // a second mouth and eyes for Happy
  struct Step {
    FaceExpressions mood;
    const char* shown;
  };
  const Step steps[] = {
      {FaceExpressions::Happy, "00110011"},  // both Happy entries
      {FaceExpressions::Dead, "00001100"},
      {FaceExpressions::Sad, "00000000"},  // no entry: blank, and current
      {FaceExpressions::Normal, "11000000"},
  };
  for (const Step& s : steps) {
    controller.SetState(s.mood);
    EXPECT_EQ(shown(), s.shown) << faceExpressionName(s.mood);
    EXPECT_EQ(controller.myState, s.mood);
  }
}

TEST_F(FaceFixture, RepeatingTheCurrentMoodTouchesNoNode) {
  entry(FaceExpressions::Happy, false);
  entry(FaceExpressions::Cranky, false);
  controller.SetState(FaceExpressions::Cranky);
  ASSERT_EQ(shown(), "0011");
  // Flip pieces behind the controller's back: a repeat must not put them right.
  pieces[0]->setActive(true);
  pieces[2]->setActive(false);
  controller.SetState(FaceExpressions::Cranky);
  EXPECT_EQ(shown(), "1001");
  controller.SetState(FaceExpressions::Sad);
  controller.SetState(FaceExpressions::Sad);
  EXPECT_EQ(shown(), "0000");
}

TEST_F(FaceFixture, HidesInListOrderEyesBeforeMouth) {
  entry(FaceExpressions::Normal, true);
  entry(FaceExpressions::Happy, false);
  // Record the order of deactivations and activations through a component on each piece.
  struct Probe : Component {
    explicit Probe(std::vector<std::string>* l) : log(l) {}
    std::vector<std::string>* log;
    void onEnable() override { log->push_back("+" + node().name); }
    void onDisable() override { log->push_back("-" + node().name); }
  };
  std::vector<std::string>& log = probeLog;
  const char* names[] = {"NE", "NM", "HE", "HM"};
  for (size_t i = 0; i < pieces.size(); ++i) {
    pieces[i]->name = names[i];
    pieces[i]->addComponent<Probe>(&log);
  }
  log.clear();
  controller.SetState(FaceExpressions::Happy);
  EXPECT_EQ(log, (std::vector<std::string>{"-NE", "-NM", "+HE", "+HM"}));
}

}  // namespace
}  // namespace ra
