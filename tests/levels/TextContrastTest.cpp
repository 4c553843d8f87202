// Every text a shipped level can show, hidden panels included, reads against what is behind it:
// a contrast ratio of at least 4.5:1 (the WCAG measure of relative luminance) with the panels and
// buttons drawn under it, composited over the sky at its height, or with its outline when it has
// one (a text on the scene itself has nothing steady behind it, so it must carry an outline).
// The floating world texts of the feedback players and the praise presets are checked with their
// outlines too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "economy/Meta_SkinButton.h"
#include "effects/InteractivityManager_UI.h"
#include "flow/LevelMap.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FloatingText.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "support/Contrast.h"
#include "support/ShippedData.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

constexpr double kMinContrast = test::kMinTextContrast;
using test::contrast;
Color over(Color top, Color below) {
  const float a = std::clamp(top.a, 0.0f, 1.0f);
  return {top.r * a + below.r * (1 - a), top.g * a + below.g * (1 - a), top.b * a + below.b * (1 - a), 1};
}

/// The sky at a viewport height, as the renderer draws it behind everything.
Color skyAt(float y) {
  const RenderSettings s;
  auto smooth = [](float a, float b, float x) {
    float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
  };
  if (y > s.horizon) return Color::lerp(s.skyHorizon, s.skyTop, smooth(s.horizon, 1, y));
  return Color::lerp(s.skyBottom, s.skyHorizon, smooth(0, s.horizon, y));
}

struct Box {
  Vector2 min, max;
  bool contains(Vector2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

Box screenBox(const Graphic& g) {
  const UIRectArea a = g.rectangle()->rect();
  const Vector3 p = g.node().transformPoint({a.min.x, a.min.y, 0});
  const Vector3 q = g.node().transformPoint({a.max().x, a.max().y, 0});
  return {{std::min(p.x, q.x), std::min(p.y, q.y)}, {std::max(p.x, q.x), std::max(p.y, q.y)}};
}

/// The screen canvases' graphics in the order they are drawn, hidden ones included.
std::vector<Graphic*> drawOrder(Engine& engine) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.findAll<Canvas>(true))
    if (c->isRootCanvas() && c->renderMode != Canvas::RenderMode::World) roots.push_back(c);
  std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  std::vector<Graphic*> out;
  std::vector<Node*> stack;
  for (Canvas* c : roots) {
    // Depth first, a node's own graphics before its children's, as the canvas pass walks them.
    std::vector<Node*> walk{&c->node()};
    while (!walk.empty()) {
      Node* n = walk.back();
      walk.pop_back();
      for (int i = 0; i < n->componentCount(); ++i)
        if (auto* g = dynamic_cast<Graphic*>(n->component(i)); g && g->rectangle()) out.push_back(g);
      for (int i = n->childCount() - 1; i >= 0; --i) walk.push_back(n->child(i));
    }
  }
  return out;
}

/// What a canvas text is read against, composited over the sky at its height: the images of its
/// own branch (its panel or button, shown whenever the text is) and the other shown images under
/// its centre. overScene: none at all, the text stands on the scene itself.
Color backdropOf(const TextElement& t, const std::vector<Graphic*>& order, float screenHeight, bool* overScene) {
  const Box box = screenBox(t);
  const Vector2 centre = (box.min + box.max) * 0.5f;
  Color behind = skyAt(centre.y / screenHeight);
  *overScene = true;
  for (Graphic* g : order) {
    if (g == &t) break;
    auto* img = dynamic_cast<Image*>(g);
    if (!img || img->color.a <= 0) continue;
    bool ownBranch = false;
    for (const Node* n = &t.node(); n && !ownBranch; n = n->parent()) ownBranch = n == &img->node();
    if (!ownBranch && !(img->node().activeInHierarchy() && screenBox(*img).contains(centre))) continue;
    behind = over(img->color, behind);
    *overScene = false;
  }
  return behind;
}

class TextContrast : public ::testing::TestWithParam<int> {};

TEST_P(TextContrast, EveryTextReadsAgainstWhatIsBehindIt) {
  const int index = GetParam();
  test::TempFolder save;
  RunOptions o;
  o.scene = index;
  o.seed = 1;
  o.savePath = save.path().string();
  o.quiet = true;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  Engine& engine = session.engine();
  // One praise of each preset, at its full alpha once faded in.
  if (InteractivityManager_UI* ui = InteractivityManager_UI::imui.get())
    for (int p = 0; p < int(ui->AnimationPresets.size()); ++p) ui->PlayCanvas_SpawnBigText(p, "WOW!");
  for (int i = 0; i < 15; ++i) session.frame();

  const float height = float(o.screenHeight);
  const std::vector<Graphic*> order = drawOrder(engine);
  std::ostringstream failures;
  int checked = 0;
  for (Graphic* g : order) {
    auto* t = dynamic_cast<TextElement*>(g);
    if (!t || t->text.empty()) continue;
    ++checked;
    bool overScene = false;
    Color behind = backdropOf(*t, order, height, &overScene);
    const Color ink = t->color;
    if (t->outlined()) {
      behind = TextElement::outlineColorFor(ink);
    } else if (overScene) {
      failures << "\n  \"" << t->text << "\" (" << t->node().path() << ") is over the scene without an outline";
      continue;
    }
    const double ratio = contrast(over(Color{ink.r, ink.g, ink.b, std::max(ink.a, 0.01f)}, behind), behind);
    if (ratio < kMinContrast)
      failures << "\n  \"" << t->text << "\" (" << t->node().path() << "): " << ratio << ":1";
  }
  // The floating texts over the world: read against the outline they are drawn with.
  for (FeedbackPlayer* player : engine.findAll<FeedbackPlayer>(true))
    for (FloatingTextFeedback* f : player->getFeedbacks<FloatingTextFeedback>()) {
      ++checked;
      const double ratio = contrast(f->TextColor, TextElement::outlineColorFor(f->TextColor));
      if (ratio < kMinContrast)
        failures << "\n  floating \"" << f->Value << "\" (" << player->node().path() << "): " << ratio << ":1";
    }
  EXPECT_GT(checked, 5) << "level " << index;
  EXPECT_TRUE(failures.str().empty()) << "level " << index << ":" << failures.str();
}

// The level map's badges and the skin buttons are coloured at run time by their state, where the
// table above sees one state only: each state's text reads on each state's graphic.
TEST(TextContrastByState, TheLevelBadgesAndTheSkinButtonsReadInEveryState) {
  test::TempFolder save;
  RunOptions o;
  o.scene = 2;
  o.savePath = save.path().string();
  o.quiet = true;
  GameSession session(o);
  ASSERT_TRUE(session.start());
  Engine& engine = session.engine();
  auto expectReads = [](Color ink, Color back, const std::string& what) {
    EXPECT_GE(contrast(ink, back), kMinContrast) << what;
  };
  const std::vector<LevelMap*> maps = engine.findAll<LevelMap>(true);
  ASSERT_FALSE(maps.empty());
  for (const LevelMap* m : maps) {
    expectReads(m->clearedText, m->clearedColor, "a cleared level's badge");
    expectReads(m->currentText, m->currentColor, "the current level's badge");
    expectReads(m->lockedText, m->lockedColor, "a locked level's badge");
  }
  const std::vector<Meta_SkinButton*> buttons = engine.findAll<Meta_SkinButton>(true);
  ASSERT_GE(buttons.size(), 5u);
  for (const Meta_SkinButton* b : buttons)
    for (const TextElement* t : {b->name_text.get(), b->status_text.get()}) {
      ASSERT_NE(t, nullptr);
      const std::string what = t->node().path();
      for (Color c : {b->wornColor, b->ownedColor, b->affordableColor, b->unaffordableColor})
        expectReads(t->color, c, what);
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, TextContrast, ::testing::Range(1, test::shippedLastLevelIndex() + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
