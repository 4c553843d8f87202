/*
 * Tests the pop-up texts along two routes: texts sent through feedback players, and pooled canvas
 * texts animated by presets. A base fixture sets up the screen and the main camera; one fixture
 * for each route builds its manager on an inactive node, fills in its references and only then
 * activates it. The tests spawn a text, step the engine by fixed frames where time matters, and
 * look at the live elements, their tweens and the pool. The last suite plays praises through a
 * feedback player and checks that they replace each other instead of piling up.
 */
#include "EffectsFixture.h"
#include "effects/EffectTriggers.h"
#include "effects/InteractivityManager.h"
#include "effects/InteractivityManager_UI.h"
#include "effects/UI_ParticleSystem.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FloatingText.h"
#include "platform/pool/ObjectPool.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UISystem.h"

namespace ra::test {
namespace {

/// Records where its player played it.
struct RecordingFeedback : PlayerFeedback {
  std::vector<Vector3> plays;
  void CustomPlayFeedback(Vector3 position, float) override { plays.push_back(position); }
};

class TextsTest : public EffectsTest {
 protected:
  Camera* camera = nullptr;
  void SetUp() override {
    EffectsTest::SetUp();
    // The odd width tells whole-number halving from float: 1081 / 2 is 540, not 540.5, and the
    // spawn position test expects 540. Camera and UI get the same size so that their pixels agree.
    engine.subsystem<CameraSystem>().setScreenSize(1081, 1920);
    engine.subsystem<UISystem>().setScreenSize(1081, 1920);
    Node& c = engine.createNode("Main Camera");
    c.tag = Camera::kMainTag;
    // The world origin lies straight ahead of the camera, so a text at {0, 0, 0} belongs at the
    // centre of the screen.
    c.setPosition({0, 0, -10});
    camera = &c.addComponent<Camera>();
  }
  /// Texts of spawned (active) text elements.
  std::vector<TextElement*> shown() {
    std::vector<TextElement*> out;
    for (TextElement* t : engine.findAll<TextElement>()) out.push_back(t);
    return out;
  }
  // Gives the first element with exactly this text, or null when there is none, so it serves both
  // as a lookup and as a yes-or-no check.
  TextElement* shownWith(const std::string& text) {
    for (TextElement* t : shown())
      if (t->text == text) return t;
    return nullptr;
  }
};

class FloatingTextsTest : public TextsTest {
 protected:
  FeedbackPlayer* small = nullptr;
  FeedbackPlayer* big = nullptr;
  FloatingTextFeedback* smallText = nullptr;
  RecordingFeedback* effect = nullptr;
  InteractivityManager* im = nullptr;
  FXManager* fx = nullptr;
  Node* anchor = nullptr;

  void SetUp() override {
    TextsTest::SetUp();
    small = &engine.createNode("FB_SmallText").addComponent<FeedbackPlayer>();
    // The player takes ownership of the feedback; the raw pointer kept here is good only as long
    // as the player holds it.
    smallText = &small->addFeedback(std::make_unique<FloatingTextFeedback>());
    smallText->TextColor = Color::white();
    big = &engine.createNode("FB_BigText").addComponent<FeedbackPlayer>();
    big->addFeedback(std::make_unique<FloatingTextFeedback>()).Value = "big";
    auto& e = engine.createNode("Effect1").addComponent<FeedbackPlayer>();
    effect = &e.addFeedback(std::make_unique<RecordingFeedback>());
    anchor = &engine.createNode("BigTextPos");
    // Both managers share this node, which stays inactive until their fields are filled, so that
    // they wake with everything set.
    Node& n = engine.createNode("Interactivity", nullptr, false);
    im = &n.addComponent<InteractivityManager>();
    im->FB_SmallText = small;
    im->FB_BigText = big;
    im->BigTextPos = anchor;
    // A single entry makes the random pick predictable.
    im->RandomTexts = {"GREAT!"};
    fx = &n.addComponent<FXManager>();
    fx->Effect1 = &e;
    n.setActive(true);
  }
};

TEST_F(FloatingTextsTest, LaunchJumpShowsPlusOneInItsOwnColoursAndPlaysTheEffectThere) {
  EXPECT_EQ(InteractivityManager::im.get(), im);
  EXPECT_EQ(FXManager::fx.get(), fx);
  EXPECT_EQ(im->Small_FloatingText(), smallText);
  fx->Play_LaunchJump({1, 2, 3});
  TextElement* t = shownWith("+1");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->node().position(), (Vector3{1, 2, 3}));
  EXPECT_FALSE(smallText->ForceColor);
  EXPECT_EQ(t->color, Color::white());
  EXPECT_EQ(effect->plays, (std::vector<Vector3>{{1, 2, 3}}));
}

TEST_F(FloatingTextsTest, AForcedPaletteColourStaysForLaterCalls) {
  palette({red(), blue()});
  im->SpawnSmallText("x", {}, true, CMColors::Blue);
  EXPECT_TRUE(smallText->ForceColor);
  // Equal values at both ends and in the middle show that the whole gradient is one colour.
  for (float t : {0.0f, 0.5f, 1.0f}) EXPECT_EQ(smallText->AnimateColorGradient.evaluate(t), blue());
  // Passing false does not undo an earlier forced colour: the feedback keeps its flag and
  // gradient, so "y" is blue as well.
  im->SpawnSmallText("y", {}, false, CMColors::unknown);
  EXPECT_TRUE(smallText->ForceColor);
  EXPECT_EQ(smallText->AnimateColorGradient.evaluate(0.5f), blue());
  EXPECT_EQ(shownWith("y")->color.b, 1);
}

TEST_F(FloatingTextsTest, BigTextsUseStockTextsAndTheAnchor) {
  // With true the text comes from RandomTexts and the one passed in is dropped.
  im->SpawnBigText(true, "ignored", {4, 4, 4});
  EXPECT_TRUE(shownWith("GREAT!"));
  EXPECT_FALSE(shownWith("ignored"));
  EXPECT_EQ(im->Big_FloatingText()->TargetTransform.get(), anchor);

  // The big message goes out through the small-text player.
  im->Play_IMBigText(false, "Hello");
  EXPECT_EQ(smallText->Value, "Hello");
  // The big feedback still holds the value of the first call, which shows that the second one
  // never touched it.
  EXPECT_EQ(im->Big_FloatingText()->Value, "GREAT!");
  EXPECT_TRUE(shownWith("Hello"));
}

TEST_F(FloatingTextsTest, SpawnPositionIsTheTopCentreOfTheScreen) {
  // The call both returns the world point and moves the anchor, which takes x and y from that
  // point but sits at z 10.
  Vector3 w = im->SetSpawPos();
  Vector3 expected = camera->screenToWorldPoint({540, 1920, 0});
  EXPECT_EQ(w, expected);
  EXPECT_EQ(anchor->position(), (Vector3{expected.x, expected.y, 10}));
}

class CanvasTextsTest : public TextsTest {
 protected:
  InteractivityManager_UI* ui = nullptr;
  Canvas* canvas = nullptr;
  Node* title = nullptr;
  // The base class builds the engine before this member is initialised, so the reference is good
  // even ahead of SetUp.
  ObjectPool& pool = engine.subsystem<ObjectPool>();

  void SetUp() override {
    TextsTest::SetUp();
    Node& n = engine.createNode("UI", nullptr, false);
    ui = &n.addComponent<InteractivityManager_UI>();
    Node& c = engine.createNode("Canvas", &n);
    canvas = &c.addComponent<Canvas>();
    title = &engine.createNode("Title", &c);
    ui->CanvasTitlePos = &title->addComponent<UIRect>();
    ui->canvas = canvas;
    ui->textParticleSystemPrefab = TemplateRef("templates/text.json");
    AnimationPreset straight;
    straight.XRandom = 0;
    straight.easeType = Ease::Linear;
    AnimationPreset shaky;
    shaky.shake = true;
    AnimationPreset brief;
    brief.Duration = 0.1f;
    // Tests choose a preset by its index here: 0 the defaults, 1 linear without sideways drift, 2
    // shaking, 3 living 0.1 s. Reordering the list changes what they test.
    ui->AnimationPresets = {AnimationPreset{}, straight, shaky, brief};
    n.setActive(true);
    engine.frame(kFrame);
  }
  // None and several both give null, so a result also proves that just one text is live.
  UI_ParticleSystem* only() {
    auto all = engine.findAll<UI_ParticleSystem>();
    return all.size() == 1 ? all[0] : nullptr;
  }
};

TEST_F(CanvasTextsTest, ADelayedTextLivesItsDurationFromTheSpawnAndFadesAtBothEnds) {
  ui->PlayCanvas_SpawnSmallText(0, {0, 0, 0}, "Nice", 0.5f);
  run(0.45f);
  EXPECT_FALSE(only());
  // 0.55 s after the call and 0.5 s of delay: the text is now about 0.05 s old, and the ages below
  // count on from there.
  run(0.1f);
  UI_ParticleSystem* t = only();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->UiText->text, "Nice");
  EXPECT_EQ(t->imUI.get(), ui);
  Node& n = t->node();
  run(0.45f);  // 0.5 s into its life
  EXPECT_FLOAT_EQ(t->UiText->color.a, 1);
  run(0.4f);  // 0.9 s: fading out
  EXPECT_GT(t->UiText->color.a, 0);
  EXPECT_LT(t->UiText->color.a, 1);
  EXPECT_TRUE(pool.isSpawned(n));
  // About 1.05 s old, past its one second of life, so the pool has it back.
  run(0.15f);
  EXPECT_FALSE(pool.isSpawned(n));
}

TEST_F(CanvasTextsTest, TextsStartOverTheirWorldPointAndRiseWithTheirOwnDrift) {
  // The centre of the view maps to the canvas centre.
  ui->PlayCanvas_SpawnSmallText(1, {0, 0, 0}, "a", 0);
  ui->PlayCanvas_SpawnSmallText(1, {0, 0, 0}, "b", 0);
  engine.frame(kFrame);
  auto texts = engine.findAll<UI_ParticleSystem>();
  ASSERT_EQ(texts.size(), 2u);
  std::vector<Vector3> start;
  for (auto* t : texts) start.push_back(t->UiText->node().localPosition());
  for (Vector3 s : start) EXPECT_NEAR(s.x, 0, 1e-3f);
  run(0.5f);
  for (size_t i = 0; i < 2; ++i) {
    Vector3 p = texts[i]->UiText->node().localPosition();
    EXPECT_NEAR(p.x, start[i].x, 1e-3f);
    // Linear easing makes 60 units in half a second, about 2 a frame; the tolerance of 3 allows
    // for a frame of difference in timing.
    EXPECT_NEAR(p.y - start[i].y, 60, 3);
  }

  // With the default drift two texts at one point part ways.
  ui->PlayCanvas_SpawnSmallText(0, {0, 0, 0}, "c", 0);
  ui->PlayCanvas_SpawnSmallText(0, {0, 0, 0}, "d", 0);
  engine.frame(kFrame);
  run(0.9f);
  std::vector<float> xs;
  for (auto* t : engine.findAll<UI_ParticleSystem>())
    if (t->UiText->text == "c" || t->UiText->text == "d") xs.push_back(t->UiText->node().localPosition().x);
  // Picking by text leaves out "a" and "b", whatever is left of them by now.
  ASSERT_EQ(xs.size(), 2u);
  EXPECT_NE(xs[0], xs[1]);
  // The drift may go either way, up to 10 units; the extra 0.001 is for rounding.
  for (float x : xs) EXPECT_LE(std::abs(x), 10.001f);
}

TEST_F(CanvasTextsTest, AReturnedTextIsUnpunchedAndTitlesAreNotConverted) {
  ui->PlayCanvas_SpawnSmallText(2, {0, 0, 0}, "shake", 0);
  engine.frame(kFrame);
  run(0.05f);
  UI_ParticleSystem* t = only();
  ASSERT_TRUE(t);
  Node& text = t->UiText->node();
  EXPECT_NE(text.localScale(), Vector3::one());
  // Returned in the middle of its punch, the text must get its scale back at once, since the next
  // user receives this same instance.
  pool.despawn(t->node());
  EXPECT_EQ(text.localScale(), Vector3::one());

  // The title already stands in canvas space, so the text must land on these very numbers; a
  // conversion from world to screen would move it.
  title->setPosition({123, 456, 0});
  ui->PlayCanvas_SpawnBigText(0, "TITLE");
  EXPECT_EQ(t->UiText->text, "TITLE");  // the same pooled instance
  EXPECT_NEAR(text.position().x, 123, 1e-3f);
  EXPECT_NEAR(text.position().y, 456, 1e-3f);
  EXPECT_EQ(text.localScale(), Vector3::one());
}

TEST_F(CanvasTextsTest, ABriefPresetFadesOutAtOnce) {
  ui->PlayCanvas_SpawnBigText(3, "quick");
  UI_ParticleSystem* t = only();
  ASSERT_TRUE(t);
  // No frame has run since the spawn, so both fades, in and out, are still there to look at. A
  // life of 0.1 s leaves the fade-out no time to wait.
  auto fades = engine.subsystem<Tweens>().tweensOf(*t->UiText);
  ASSERT_EQ(fades.size(), 2u);
  for (auto& f : fades) EXPECT_EQ(f.get()->delay(), 0);
  run(0.15f);
  EXPECT_FALSE(pool.isSpawned(t->node()));
}

TEST_F(CanvasTextsTest, AnUnknownPresetFallsBackWithAWarning) {
  // The fixture fills indexes 0 to 3, so 9 is out of range; the caller still gets a usable preset,
  // lasting 1 s.
  EXPECT_EQ(ui->GetPreset(9).Duration, 1);
  EXPECT_TRUE(warned("no animation preset 9"));
}

TEST_F(CanvasTextsTest, APraiseOverAnEnemyAtTheEdgeStaysOnTheScreen) {
  Node& n = engine.createNode("Interactivity", nullptr, false);
  n.addComponent<InteractivityManager>().RandomTexts = {"WOW!"};
  n.setActive(true);
  auto& player = engine.createNode("DeathFB").addComponent<FeedbackPlayer>();
  auto& praise = player.addFeedback(std::make_unique<PlayerFeedback_CanvasPraise>());
  praise.Offset = {0, 1, 0};
  player.Play({40, 0, 0}, 1);  // far off the right of the view
  engine.frame(kFrame);
  UI_ParticleSystem* t = only();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->UiText->text, "WOW!");
  // The x is measured from the canvas centre, where the right edge is at half. A quarter of the
  // width in from there is half - half / 2: on a canvas 1080 wide, 540 - 270 = 270.
  float x = t->UiText->getComponent<UIRect>()->anchoredPosition().x;
  float half = canvas->size().x / 2;
  EXPECT_GT(x, 0);
  EXPECT_NEAR(x, half * 0.5f, 1);  // a quarter of the screen in from the edge
}

// Praise texts over deaths close together would be drawn over each other: one shows at a time,
// each new one ending the last, and the last one lives its whole preset.
struct PraiseCase {
  const char* name;
  // Must be in ascending order: the play loop stops at the first time that is not yet due.
  std::vector<float> playAt;  // seconds
  int appear;                 // praises seen on screen (two in one frame: only the last)
};

class PraiseOneAtATime : public CanvasTextsTest, public ::testing::WithParamInterface<PraiseCase> {};

TEST_P(PraiseOneAtATime, OnePraiseShowsAtATime) {
  const PraiseCase& c = GetParam();
  Node& n = engine.createNode("Interactivity", nullptr, false);
  n.addComponent<InteractivityManager>().RandomTexts = {"GREAT!", "BOOM!", "WOW!"};
  n.setActive(true);
  auto& player = engine.createNode("DeathFB").addComponent<FeedbackPlayer>();
  player.addFeedback(std::make_unique<PlayerFeedback_CanvasPraise>());
  const double start = engine.time().time;
  size_t next = 0;
  int appeared = 0, most = 0;
  double lastShownFrom = -1, lastShownTo = -1;
  Node* showing = nullptr;
  uint32_t lastUse = 0;
  // Four seconds outlast the latest play, at 1.5 s, plus its whole life.
  while (engine.time().time - start < 4) {
    const double t = engine.time().time - start;
    // Plays every praise that is due before the frame runs, so two at time 0 fall into one frame
    // and only the second is seen. The 1e-6 absorbs rounding in the summed time.
    for (; next < c.playAt.size() && c.playAt[next] <= t + 1e-6; ++next) player.Play({float(next), 0, 0}, 1);
    engine.frame(kFrame);
    auto all = engine.findAll<UI_ParticleSystem>();
    most = std::max(most, int(all.size()));
    Node* now = all.empty() ? nullptr : &all.front()->node();
    // The pool may hand the same node to the next praise, so the node alone can't tell them apart;
    // its spawn count changes with each use.
    const uint32_t use = now ? pool.spawnCount(*now) : 0;
    if (now && (now != showing || use != lastUse)) {
      ++appeared;
      lastShownFrom = engine.time().time;
    }
    if (now) lastShownTo = engine.time().time;
    showing = now;
    lastUse = use;
  }
  EXPECT_EQ(most, 1) << c.name;
  EXPECT_EQ(appeared, c.appear) << c.name << ": the praises appear in turn";
  // Only the last praise runs undisturbed. In ThreeCloseTogether it appears at about 0.45 s and
  // must last a full preset from there, give or take two frames.
  EXPECT_NEAR(lastShownTo - lastShownFrom, ui->GetPreset(0).Duration, 2 * kFrame) << c.name;
}

// TwoApart leaves 1.5 s between plays, longer than a praise lives, so the screen empties in
// between. The names become part of the test names, so they must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PraiseOneAtATime,
                         ::testing::Values(PraiseCase{"One", {0}, 1}, PraiseCase{"TwoInOneFrame", {0, 0}, 1},
                                           PraiseCase{"ThreeCloseTogether", {0, 0.2f, 0.45f}, 3},
                                           PraiseCase{"TwoApart", {0, 1.5f}, 2}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace ra::test
