/*
 * Plays a feedback that changes one renderer's material, taken from the palette or from the
 * feedback's own list, and reads the result off the renderer. A play picks an index by the chosen
 * method and then either assigns that material at once or, with InterpolateTransition, starts a
 * coroutine that blends the colour over the following frames. The index is kept between plays, so
 * the names a test expects depend on the plays before them.
 */
#include "EffectsFixture.h"
#include "effects/PaletteMaterialChange.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/render/MeshRenderer.h"

namespace ra::test {
namespace {

using Methods = PaletteMaterialChange::Methods;

class MatChangeTest : public EffectsTest {
 protected:
  // These initialisers run during construction, after the base class has built the engine and
  // before SetUp.
  Node& crate = engine.createNode("Crate");
  MeshRenderer& body = crate.addComponent<MeshRenderer>();
  Node& playerNode = engine.createNode("FlashFB");
  FeedbackPlayer& player = playerNode.addComponent<FeedbackPlayer>();

  // The player takes ownership of the feedback, and the returned reference lets a test adjust it
  // between plays.
  PlayerFeedback_TeskColorManager_MatChange& change() {
    auto f = std::make_unique<PlayerFeedback_TeskColorManager_MatChange>();
    f->TargetRenderer = &body;
    return player.addFeedback(std::move(f));
  }
  /// Names of the materials assigned by n plays.
  std::vector<std::string> plays(int n) {
    std::vector<std::string> out;
    for (int i = 0; i < n; ++i) {
      // No engine frame runs between plays, so an unblended change must be complete when Play
      // returns.
      player.Play({}, 1);
      out.push_back(body.sharedMaterial() ? body.sharedMaterial()->name : "-");
    }
    return out;
  }
};

TEST_F(MatChangeTest, ChoosesFromThePaletteInOrderOrAlwaysTheFirst) {
  palette({red(), green(), blue()});
  auto& f = change();
  using V = std::vector<std::string>;
  // The index starts at 0 and moves before it is used, so the first play gives m1 and the third
  // wraps to m0.
  EXPECT_EQ(plays(4), (V{"m1", "m2", "m0", "m1"}));
  EXPECT_EQ(f._currentIndex, 1);
  f.Method = Methods::Single;
  EXPECT_EQ(plays(2), (V{"m0", "m0"}));
  // Single leaves the index at 1, so the sequential plays below go on to m2 and then stay there.
  EXPECT_EQ(f._currentIndex, 1);
  // Without looping the last material stays once the end is passed.
  f.Method = Methods::Sequential;
  f.Loop = false;
  EXPECT_EQ(plays(3), (V{"m2", "m2", "m2"}));
}

TEST_F(MatChangeTest, RandomNeverRepeatsAndEndsOnASingleMaterial) {
  palette({red(), green(), blue()});
  auto& f = change();
  f.Method = Methods::Random;
  // The index starts at 0, so the first draw may not give m0 either.
  std::string last = "m0";
  for (const std::string& m : plays(100)) {
    EXPECT_NE(m, last);
    last = m;
  }
  ColorsManager& one = palette({blue()});
  // The new palette is handed over explicitly. Its names start again at m0, so m0 below is its
  // only material, the blue one.
  f.colorsManager = &one;
  EXPECT_EQ(plays(2), (std::vector<std::string>{"m0", "m0"}));
}

TEST_F(MatChangeTest, ACustomListIgnoresThePaletteAndAnIndexOutsideChangesNothing) {
  palette({red(), green(), blue()});
  auto& f = change();
  f.customColorSet = true;
  f.Materials = {Material::make(ShaderKind::Unlit, red(), "x"),
                 Material::make(ShaderKind::Unlit, red(), "y")};
  EXPECT_EQ(plays(3), (std::vector<std::string>{"y", "x", "y"}));

  MaterialRef before = body.sharedMaterial();
  // One step up from -5 is still negative, so there is no entry to assign.
  f._currentIndex = -5;
  player.Play({}, 1);
  EXPECT_EQ(body.sharedMaterial(), before);
  EXPECT_TRUE(warned("outside the list"));
}

TEST_F(MatChangeTest, EmptyListsAndMissingMaterialsAreErrorsNamingThePlayer) {
  palette({});
  auto& f = change();
  player.Play({}, 1);
  const std::string prefix = "[ColorManager Material Change on FlashFB] ";
  EXPECT_TRUE(logged(prefix + "The Materials array is empty."));
  f.customColorSet = true;
  // Both entries are null, so the error appears whichever index is chosen.
  f.Materials = {nullptr, nullptr};
  player.Play({}, 1);
  EXPECT_TRUE(logged(prefix + "Attempting to switch to a null material."));
  EXPECT_EQ(body.sharedMaterial(), nullptr);
}

TEST_F(MatChangeTest, ABlendReachesTheTargetOnTimeAndAStopLeavesItPartWay) {
  palette({Color::white(), blue()});
  body.setSharedMaterial(Material::make(ShaderKind::Unlit, red(), "start"));
  auto& f = change();
  f.InterpolateTransition = true;
  f.TransitionDuration = 0.5f;
  EXPECT_FLOAT_EQ(f.FeedbackDuration(), 0.5f);
  f.setFeedbackDuration(0.5f);
  player.Play({}, 1);
  // Three frames of the thirty that the blend takes.
  run(0.05f);
  // Each step blends from where the last one left the material, so it closes in fast.
  Color mid = body.material().color();
  // The start colour has no blue and the target is full blue, so this channel shows the progress.
  EXPECT_GT(mid.b, 0.02f);
  EXPECT_LT(mid.b, 0.9f);
  run(0.5f);
  // Exact equality: the last step lands on the target itself and not just close to it.
  EXPECT_EQ(body.material().color(), blue());
  EXPECT_EQ(body.sharedMaterial()->name, "start");  // the own instance is blended, the slot kept

  player.Play({}, 1);  // next entry: white
  run(0.05f);
  player.Stop();
  Color stopped = body.material().color();
  run(0.5f);
  EXPECT_EQ(body.material().color(), stopped);
  // From blue to white it is red that rises from 0, so red shows that the blend stopped part way.
  EXPECT_GT(stopped.r, 0.02f);
  EXPECT_LT(stopped.r, 0.9f);
  EXPECT_FALSE(f._coroutine.running());
}

TEST_F(MatChangeTest, ReportedDurationFollowsTheInterpolationSwitch) {
  auto& f = change();
  f.TransitionDuration = 2;
  // Interpolation is off by default, so the change is instant: the duration reads 0, and setting
  // it leaves TransitionDuration alone.
  EXPECT_EQ(f.FeedbackDuration(), 0);
  f.setFeedbackDuration(5);
  EXPECT_EQ(f.TransitionDuration, 2);
  f.InterpolateTransition = true;
  f.setFeedbackDuration(5);
  EXPECT_EQ(f.FeedbackDuration(), 5);
}

TEST_F(MatChangeTest, LegacyGenerationNamesItsOwnNode) {
  palette({red(), green()});
  Node& n = engine.createNode("PropFlash");
  auto& list = n.addComponent<FeedbackList>();
  auto& f = n.addComponent<TeskFeedbackColorManagerMaterialChange>();
  f.TargetRenderer = &body;
  // This is the index to step from, not the first one shown: with two entries, 1 wraps to 0 and
  // the play gives m0.
  f.InitialIndex = 1;
  list.Play({}, 1);
  EXPECT_EQ(body.sharedMaterial()->name, "m0");
  f.customColorSet = true;
  f.Materials.clear();
  list.Play({}, 1);
  EXPECT_TRUE(logged("[ColorManager Material Change on PropFlash] The Materials array is empty."));
}

}  // namespace
}  // namespace ra::test
