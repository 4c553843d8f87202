// Floating texts stay clear of the HUD: a world text or a praise text whose top would reach into
// the HUD band is put down below it, whatever its own motion asks; the rest of the screen is
// theirs, and panels that are hidden or not pinned to the top edge are no HUD.
#include <string>

#include "EffectsFixture.h"
#include "effects/InteractivityManager_UI.h"
#include "effects/UI_ParticleSystem.h"
#include "effects/WorldTextsBelowHud.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UISystem.h"

namespace ra::test {
namespace {

constexpr float kWidth = 1080, kHeight = 1920;
constexpr float kHudBottom = kHeight - 250;  // the counter panel: 200 px tall, 50 px from the top

enum class Hud { None, Top, TopHidden, Centre };

struct KeepOutCase {
  const char* name;
  Hud hud;
  bool praise;    // a canvas text of a UI_ParticleSystem, else a world text
  float startY;   // screen y of the text's node, pixels from the bottom
  bool putDown;
};

class WorldTextsBelowHudTest : public EffectsTest {
 protected:
  Camera* camera = nullptr;
  WorldTextsBelowHud* keeper = nullptr;

  void SetUp() override {
    EffectsTest::SetUp();
    engine.subsystem<CameraSystem>().setScreenSize(int(kWidth), int(kHeight));
    engine.subsystem<UISystem>().setScreenSize(int(kWidth), int(kHeight));
    Node& c = engine.createNode("Main Camera");
    c.tag = Camera::kMainTag;
    c.setPosition({0, 0, -10});
    camera = &c.addComponent<Camera>();
    keeper = &engine.createNode("Effects").addComponent<WorldTextsBelowHud>();
  }
  Canvas& canvas(const std::string& name, int sortOrder) {
    auto& can = engine.createNode(name).addComponent<Canvas>();
    can.sortOrder = sortOrder;
    return can;
  }
  /// A panel anchored at the top (its bottom edge at kHudBottom) or in the middle of the screen.
  void hud(Hud kind) {
    if (kind == Hud::None) return;
    Node& panel = engine.createNode("Panel", &canvas("HUD", 0).node());
    auto& rect = panel.addComponent<UIRect>();
    rect.setAnchorMin({0, kind == Hud::Centre ? 0.5f : 1.0f});
    rect.setAnchorMax({0, kind == Hud::Centre ? 0.5f : 1.0f});
    rect.setSize({300, 200});
    rect.setAnchoredPosition({200, kind == Hud::Centre ? 0.0f : -150.0f});
    panel.addComponent<Image>().color = {0.1f, 0.1f, 0.2f, 0.5f};
    if (kind == Hud::TopHidden) panel.setActive(false);
  }
  /// The text whose top is checked, placed with its node at screen height y.
  TextElement& text(bool praise, float y, float x = kWidth / 2) {
    if (!praise) {
      Node& n = engine.createNode("K.O.");
      auto& t = n.addComponent<TextElement>();
      t.text = "K.O.!";
      t.fontSize = 0.9f;
      n.setPosition(camera->screenToWorldPoint({x, y, 10}));
      return t;
    }
    Node& fx = engine.createNode("Instance", &canvas("FXCanvas", 4).node());
    fx.addComponent<UIRect>();
    fx.addComponent<UI_ParticleSystem>();
    Node& n = engine.createNode("Text", &fx);
    auto& rect = n.addComponent<UIRect>();
    rect.setSize({600, 120});
    auto& t = n.addComponent<TextElement>();
    t.text = "GREAT!";
    t.fontSize = 100;
    n.setPosition({x, y, 0});
    return t;
  }
  /// Lowest screen y of a text's glyphs: its last line's descent and its outline.
  float bottomOf(TextElement& t) {
    const FontAsset f;
    const UIRectArea area = t.worldSpace() ? UIRectArea{} : t.rectangle()->rect();
    const float low = t.layoutLines(area).back().origin.y - (f.lineHeight - f.ascent + 0.06f) * t.fontSize;
    const Vector3 p = t.node().transformPoint({0, low, 0});
    return t.worldSpace() ? camera->worldToScreenPoint(p).y : p.y;
  }
  /// Highest screen y of a text's glyphs: its first line's ascent and its outline.
  float topOf(TextElement& t) {
    if (t.worldSpace()) {
      // The first line's ascent and the outline around it.
      const float top = t.layoutLines(UIRectArea{}).front().origin.y + (FontAsset{}.ascent + 0.06f) * t.fontSize;
      return camera->worldToScreenPoint(t.node().transformPoint({0, top, 0})).y;
    }
    const float top = t.layoutLines(t.rectangle()->rect()).front().origin.y + (FontAsset{}.ascent + 0.06f) * t.fontSize;
    return t.node().transformPoint({0, top, 0}).y;
  }
};

class KeepOut : public WorldTextsBelowHudTest, public ::testing::WithParamInterface<KeepOutCase> {};

TEST_P(KeepOut, AFloatingTextStaysBelowTheHud) {
  const KeepOutCase& c = GetParam();
  hud(c.hud);
  TextElement& t = text(c.praise, c.startY);
  engine.frame(kFrame);
  const float before = topOf(t);
  engine.frame(kFrame);  // nothing moves it back meanwhile: the keeper's own place holds
  const float after = topOf(t);
  if (c.putDown) {
    EXPECT_NEAR(after, kHudBottom - keeper->Margin, 1) << c.name;
  } else {
    EXPECT_NEAR(after, before, 0.01f) << c.name;
    EXPECT_GT(after, c.startY) << c.name << ": the text's top is above its node";
  }
  EXPECT_NEAR(keeper->hudBottom(kHeight), c.hud == Hud::Top ? kHudBottom : kHeight, 1) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeepOut,
    ::testing::Values(KeepOutCase{"WorldTextIntoTheHud", Hud::Top, false, 1750, true},
                      KeepOutCase{"WorldTextJustBelowReachingIn", Hud::Top, false, 1640, true},
                      KeepOutCase{"WorldTextWellBelow", Hud::Top, false, 900, false},
                      KeepOutCase{"PraiseIntoTheHud", Hud::Top, true, 1700, true},
                      KeepOutCase{"PraiseWellBelow", Hud::Top, true, 1000, false},
                      KeepOutCase{"NoHud", Hud::None, false, 1800, false},
                      KeepOutCase{"HiddenHud", Hud::TopHidden, true, 1800, false},
                      KeepOutCase{"APanelNotPinnedToTheTop", Hud::Centre, false, 1800, false}),
    [](const auto& test) { return std::string(test.param.name); });

// A text that nothing moves (no animation of its own) is put down once and stays there.
TEST_F(WorldTextsBelowHudTest, AStillTextIsPutDownOnce) {
  hud(Hud::Top);
  for (bool praise : {false, true}) {
    TextElement& t = text(praise, 1750);
    engine.frame(kFrame);
    const Vector3 at = t.node().position();
    for (int i = 0; i < 10; ++i) engine.frame(kFrame);
    EXPECT_NEAR(Vector3::distance(t.node().position(), at), 0, 1e-3f) << (praise ? "praise" : "world text");
    EXPECT_NEAR(topOf(t), kHudBottom - keeper->Margin, 1);
    t.node().setActive(false);
  }
}

// A world text rising into a praise from below (a K.O. under the praise of the same death) is held
// under it; one beside it or above it goes its own way.
TEST_F(WorldTextsBelowHudTest, AWorldTextRisingIntoAPraiseIsHeldUnderIt) {
  TextElement& praise = text(true, 1200);
  struct Case {
    const char* name;
    float x, y;
    bool held;
  };
  const Case cases[] = {{"FromBelow", kWidth / 2, 1150, true},
                        {"Beside", 60, 1150, false},
                        {"Above", kWidth / 2, 1450, false}};
  for (const Case& c : cases) {
    TextElement& t = text(false, c.y, c.x);
    engine.frame(kFrame);
    const float before = topOf(t);
    engine.frame(kFrame);
    if (c.held) {
      EXPECT_NEAR(topOf(t), bottomOf(praise) - keeper->Margin, 1) << c.name;
    } else {
      EXPECT_NEAR(topOf(t), before, 0.01f) << c.name;
      EXPECT_GT(topOf(t), c.y) << c.name;
    }
    t.node().setActive(false);
  }
}

// Two world texts at one place (the "+1" of a release and the K.O. of the death right after): the
// lower is held under the upper, which goes its own way; apart, neither moves.
TEST_F(WorldTextsBelowHudTest, AWorldTextRisingIntoAnotherIsHeldUnderIt) {
  struct Case {
    const char* name;
    float x;
    bool held;
  };
  for (const Case& c : {Case{"Under", kWidth / 2 + 20, true}, Case{"Beside", 80, false}}) {
    TextElement& upper = text(false, 1000);
    TextElement& lower = text(false, 960, c.x);
    engine.frame(kFrame);
    const float upperTop = topOf(upper), lowerTop = topOf(lower);
    engine.frame(kFrame);
    EXPECT_NEAR(topOf(upper), upperTop, 0.01f) << c.name;
    if (c.held) {
      EXPECT_NEAR(topOf(lower), bottomOf(upper) - keeper->Margin, 1) << c.name;
    } else {
      EXPECT_NEAR(topOf(lower), lowerTop, 0.01f) << c.name;
    }
    upper.node().setActive(false);
    lower.node().setActive(false);
  }
}

}  // namespace
}  // namespace ra::test
