// The texts that float over a shipped level when its enemies die where they stand (K.O., praise)
// never reach into the HUD, and at most one praise shows at a time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "app/GameSession.h"
#include "debug/TeskUtilities.h"
#include "effects/UI_ParticleSystem.h"
#include "effects/WorldTextsBelowHud.h"
#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "support/ShippedData.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

/// Lowest screen y of a canvas graphic.
float bottomOf(const Graphic& g) {
  const UIRectArea a = g.rectangle()->rect();
  // Both corners go through the node's transform and the smaller y wins, so a flipped graphic
  // still yields its lower edge.
  return std::min(g.node().transformPoint({a.min.x, a.min.y, 0}).y, g.node().transformPoint({a.max().x, a.max().y, 0}).y);
}

/// Highest screen y of a floating text: its first line's ascent and its outline.
float topOf(const TextElement& t, const Camera& cam) {
  if (t.worldSpace()) {
    // The first line's origin is its baseline. Ascent and the 0.06 margin are fractions of the
    // font size, so at size 50 the margin adds 3 units. front() needs at least one line, which is
    // why the caller skips empty texts first.
    const float top = t.layoutLines(UIRectArea{}).front().origin.y + (FontAsset{}.ascent + 0.06f) * t.fontSize;
    return cam.worldToScreenPoint(t.node().transformPoint({0, top, 0})).y;
  }
  const float top = t.layoutLines(t.rectangle()->rect()).front().origin.y + (FontAsset{}.ascent + 0.06f) * t.fontSize;
  return t.node().transformPoint({0, top, 0}).y;
}

class FloatingTexts : public ::testing::TestWithParam<int> {};

TEST_P(FloatingTexts, DeathTextsStayBelowTheHudAndOnePraiseShows) {
  const int index = GetParam();
  // Declared before the session, so the folder outlives it and is removed only after the session
  // is destroyed.
  test::TempFolder save;
  RunOptions o;
  o.scene = index;
  o.seed = 3;
  o.savePath = save.path().string();
  o.quiet = true;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  Engine& engine = session.engine();
  for (int i = 0; i < 30; ++i) session.frame();
  EnemiesHolder* roster = engine.findFirst<EnemiesHolder>();
  WorldTextsBelowHud* keeper = engine.findFirst<WorldTextsBelowHud>();
  Camera* cam = TeskUtilities::MainCamera();
  ASSERT_TRUE(roster && keeper && cam) << "level " << index;
  const float height = float(cam->pixelHeight());
  // The roster's badge is part of the HUD the texts keep clear of.
  float hud = keeper->hudBottom(height);
  // Levels without a badge skip this. Where there is one, the keeper's limit must already lie at
  // or below its lower edge, within half a pixel.
  if (Node* badge = engine.find("Level/HUD/RosterBadge")) {
    Image* img = badge->getComponent<Image>();
    ASSERT_TRUE(img);
    EXPECT_LE(hud, bottomOf(*img) + 0.5f) << "level " << index;
  }
  // A copy, because a death takes the enemy off the roster while the loop below is still walking
  // the list.
  std::vector<Ref<EnemyBrain>> enemies(roster->AliveEnemyBrains.begin(), roster->AliveEnemyBrains.end());
  int worst = 0, praises = 0;
  float highest = 0;
  std::string what;
  for (size_t k = 0; k < enemies.size(); ++k) {
    if (EnemyBrain* b = enemies[k].get()) b->KillOutOfBounds();
    // Kills come 12 frames apart so texts of successive deaths can meet; the last gets 90 frames
    // to play out. Three enemies take 12 + 12 + 90 = 114 frames.
    for (int f = 0; f < (k + 1 < enemies.size() ? 12 : 90); ++f) {
      session.frame();
      // Keeps the lowest HUD edge of the run, so the final check holds the highest text against
      // the strictest limit.
      hud = std::min(hud, keeper->hudBottom(height));
      praises = 0;
      for (TextElement* t : engine.findAll<TextElement>()) {
        const bool floating = t->worldSpace() || t->node().getComponentInParent<UI_ParticleSystem>();
        if (!floating || t->text.empty() || t->color.a <= 0) continue;
        if (!t->worldSpace()) ++praises;
        const float top = topOf(*t, *cam);
        if (top > highest) {
          highest = top;
          what = t->text;
        }
      }
      worst = std::max(worst, praises);
    }
  }
  EXPECT_LE(highest, hud) << "level " << index << ": \"" << what << "\" reached into the HUD (its top at " << highest << ", the HUD down to " << hud << ")";
  EXPECT_LE(worst, 1) << "level " << index << ": praises over each other";
}

// Range leaves out its end, hence the + 1; build index 0 is not played.
INSTANTIATE_TEST_SUITE_P(ShippedLevels, FloatingTexts, ::testing::Range(1, test::shippedLastLevelIndex() + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
