/*
 * Drives UISystem with screen positions and press or release flags, and checks which nodes are hit
 * and which listeners run. The fixture builds two overlapping canvases; hitNames turns a position
 * into a pointer event, raycasts it and returns node names from front to back, while the click
 * tests feed processPointer and count callbacks. Most tests aim at the screen centre (540, 960),
 * where Badge, ButtonImg, Panel and Background all overlap. The last tests need no engine and
 * check fill, text layout and input field behaviour on bare components.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIPointerEvents.h"
#include "platform/ui/UISystem.h"

namespace ra {
namespace {

// Two canvases over a 1080 x 1920 screen:
//   Back (sort 0): Background (full screen) > Panel (centre 600x600) > ButtonImg (centre 200x100)
//                  Hidden (inactive, full screen), Ghost (not a raycast target, full screen)
//   Front (sort 1): Badge (centre 100x100)
struct EventFixture : ::testing::Test {
  // Declared before ui because members are initialised in declaration order and ui is fetched from
  // the engine.
  Engine engine;
  UISystem& ui = engine.subsystem<UISystem>();
  Node *back, *front, *background, *panel, *buttonImg, *badge;

  Node& image(Node& parent, const char* name, Vector2 size, bool stretch = false) {
    Node& n = parent.createChild(name);
    UIRect& r = n.addComponent<UIRect>();
    // Anchors at opposite corners with a zero size delta make the rectangle match its parent, so
    // size is ignored in this branch.
    if (stretch) {
      r.setAnchorMin({0, 0});
      r.setAnchorMax({1, 1});
      r.setSizeDelta({0, 0});
    } else {
      r.setSizeDelta(size);
    }
    n.addComponent<Image>();
    return n;
  }
  Node& canvas(const char* name, int sortOrder) {
    Node& n = engine.createNode(name);
    n.addComponent<Canvas>().sortOrder = sortOrder;
    n.addComponent<GraphicRaycaster>();
    return n;
  }
  void SetUp() override {
    ui.setScreenSize(1080, 1920);
    back = &canvas("Back", 0);
    front = &canvas("Front", 1);
    background = &image(*back, "Background", {}, true);
    panel = &image(*background, "Panel", {600, 600});
    buttonImg = &image(*panel, "ButtonImg", {200, 100});
    // Hidden and Ghost are later siblings of Background and cover the screen, so if either were
    // counted it would appear ahead of ButtonImg in the expected lists.
    image(*back, "Hidden", {}, true).setActive(false);
    image(*back, "Ghost", {}, true).getComponent<Image>()->raycastTarget = false;
    badge = &image(*front, "Badge", {100, 100});
  }
  std::vector<std::string> hitNames(Vector2 p) {
    std::vector<RaycastResult> hits;
    ui.raycastAll(ui.pointerEvent(p), hits);
    std::vector<std::string> names;
    for (auto& h : hits) names.push_back(h.node->name);
    return names;
  }
};

TEST_F(EventFixture, RaycastReturnsEveryHitFrontMostFirst) {
  using V = std::vector<std::string>;
  // Around the centre, Badge spans x 490 to 590, ButtonImg 440 to 640 and Panel 240 to 840. So x =
  // 620 has left Badge but is still on ButtonImg, and x = 790 is only on Panel and Background.
  EXPECT_EQ(hitNames({540, 960}), (V{"Badge", "ButtonImg", "Panel", "Background"}));
  EXPECT_EQ(hitNames({540 + 80, 960}), (V{"ButtonImg", "Panel", "Background"}));
  EXPECT_EQ(hitNames({540 + 250, 960}), (V{"Panel", "Background"}));
  EXPECT_EQ(hitNames({10, 10}), (V{"Background"}));
  EXPECT_EQ(hitNames({-5, 10}), V{});
  EXPECT_TRUE(ui.isPointerOverUi({10, 10}));
  EXPECT_FALSE(ui.isPointerOverUi({2000, 10}));
}

TEST_F(EventFixture, LaterSiblingsDrawInFrontOfEarlierSubtrees) {
  // A later sibling of Background lies in front of Background's deep children.
  Node& cover = image(*back, "Cover", {}, true);
  // Index 0 is still Badge, because its canvas has the higher sort order; sibling order decides
  // only within the Back canvas.
  EXPECT_EQ(hitNames({540, 960}).at(1), "Cover");
  // As first child of Back, the cover is drawn before Background and its whole subtree, so it
  // becomes the last hit.
  cover.setSiblingIndex(0);
  EXPECT_EQ(hitNames({540, 960}).back(), "Cover");
}

TEST_F(EventFixture, CanvasWithoutRaycasterAndDisabledGraphicsAreNotHit) {
  // Badge stays active and visible; switching off its canvas's raycaster alone must take it out of
  // the hits.
  front->getComponent<GraphicRaycaster>()->setEnabled(false);
  EXPECT_EQ(hitNames({540, 960}).front(), "ButtonImg");
  // ButtonImg is a child of Panel, so deactivating Panel removes both from the result.
  panel->setActive(false);
  EXPECT_EQ(hitNames({540, 960}), std::vector<std::string>{"Background"});
}

TEST_F(EventFixture, ButtonsReceiveClicks) {
  // Badge covers the centre and would otherwise take the press meant for the button.
  front->setActive(false);
  int clicks = 0;
  Button& b = buttonImg->addComponent<Button>();
  b.onClick.addListener([&] { ++clicks; });
  // The first flag is a press and the second a release. The press alone selects the object but
  // doesn't click.
  ui.processPointer(true, false, {540, 960});
  EXPECT_EQ(ui.selectedObject(), buttonImg);
  // The pointer moved 5 pixels but is still within ButtonImg (440 to 640 by 910 to 1010), so the
  // pair counts as a click.
  ui.processPointer(false, true, {545, 965});
  EXPECT_EQ(clicks, 1);
  // Released away from the button: no click.
  ui.processPointer(true, false, {540, 960});
  ui.processPointer(false, true, {10, 10});
  EXPECT_EQ(clicks, 1);
  // Press and release within one frame count as a click.
  ui.processPointer(true, true, {540, 960});
  EXPECT_EQ(clicks, 2);
  // Pressing the panel around it does nothing; a non-interactable button ignores presses.
  ui.processPointer(true, true, {540 + 250, 960});
  b.interactable = false;
  ui.processPointer(true, true, {540, 960});
  EXPECT_EQ(clicks, 2);
}

TEST_F(EventFixture, ClickOnAChildGraphicReachesTheButtonAbove) {
  front->setActive(false);
  int clicks = 0;
  panel->addComponent<Button>().onClick.addListener([&] { ++clicks; });
  ui.processPointer(true, true, {540, 960});  // the front-most hit is ButtonImg, below the panel
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, WiredPointerDownGetsItsEventData) {
  std::vector<PointerEventData> got;
  auto& events = badge->addComponent<UIPointerEvents>();
  events.onPointerDown.addListener([&](PointerEventData d) { got.push_back(d); });
  int clicks = 0;
  events.onPointerClick.addListener([&](PointerEventData) { ++clicks; });
  ui.processPointer(true, false, {530, 950});
  // Fatal, because got[0] is read next and would be out of range if the event hadn't arrived.
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].position, Vector2(530, 950));
  EXPECT_EQ(got[0].pointerCurrentRaycast.node.get(), badge);
  // Badge has no Button, yet it is already the selected object in the data its pointer-down
  // listener receives.
  EXPECT_EQ(got[0].selectedObject.get(), badge);
  ui.processPointer(false, true, {531, 951});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventFixture, ButtonDestroyedByItsOwnClickIsSafe) {
  front->setActive(false);
  Button& b = buttonImg->addComponent<Button>();
  // The listener destroys the node that owns the running event, so dispatch must cope with its
  // target going away in mid-call.
  b.onClick.addListener([&] { buttonImg->destroy(); });
  ui.processPointer(true, true, {540, 960});
  engine.frame(1 / 60.0f);
  EXPECT_EQ(hitNames({540, 960}), (std::vector<std::string>{"Panel", "Background"}));
  // Presses the same spot again, where Panel is now in front. Nothing is asserted: the call only
  // has to get through without using the destroyed button.
  ui.processPointer(true, true, {540, 960});
}

TEST(UIGraphics, FillAmountIsClampedAndFillsReveal) {
  Image img;
  img.setFillAmount(1.5f);
  EXPECT_EQ(img.fillAmount(), 1);
  img.setFillAmount(-2);
  EXPECT_EQ(img.fillAmount(), 0);
  // NaN compares false with every number, so a plain range clamp could let it through; the
  // expected result is 0.
  img.setFillAmount(NAN);
  EXPECT_EQ(img.fillAmount(), 0);
  img.imageType = Image::ImageType::Filled;
  img.setFillAmount(0.25f);
  UIRectArea full{{-50, -50}, {100, 100}};
  // A quarter of the 100 wide area is 25, kept at the left edge. With origin 1 it sits at the
  // right edge instead, from x = 25 to 50.
  EXPECT_EQ(img.filledArea(full), (UIRectArea{{-50, -50}, {25, 100}}));
  img.fillOrigin = 1;
  EXPECT_EQ(img.filledArea(full), (UIRectArea{{25, -50}, {25, 100}}));
  img.fillMethod = Image::FillMethod::Radial360;
  img.fillOrigin = 2;  // from the top, clockwise: the first quarter is the upper right
  // Measured clockwise from the top around the centre (0, 0), this point lies at about 14 degrees,
  // inside the 90 that are filled. The next two lie at about 346 and 166.
  EXPECT_TRUE(img.revealsLocalPoint(full, {10, 40}));
  EXPECT_FALSE(img.revealsLocalPoint(full, {-10, 40}));
  EXPECT_FALSE(img.revealsLocalPoint(full, {10, -40}));
}

TEST(UIGraphics, TextLinesAreBrokenAndAligned) {
  TextElement t;
  t.text = "ab\ncdef";
  t.fontSize = 10;  // default metrics: 5.5 per character, 12 between lines, ascent 8
  t.alignment = TextAlignment::TopRight;
  auto lines = t.layoutLines({{0, 0}, {100, 50}});
  ASSERT_EQ(lines.size(), 2u);
  // "ab" is 2 x 5.5 = 11 wide and "cdef" is 22, each subtracted from the right edge at 100. The
  // first baseline is one ascent below the top, the second another 12 lower.
  EXPECT_NEAR(lines[0].origin.x, 100 - 11, 1e-4f);
  EXPECT_NEAR(lines[0].origin.y, 50 - 8, 1e-4f);
  EXPECT_NEAR(lines[1].origin.x, 100 - 22, 1e-4f);
  EXPECT_NEAR(lines[1].origin.y, 50 - 8 - 12, 1e-4f);
  t.text = "one two three";
  t.alignment = TextAlignment::Center;
  // With a limit of 40, "one two" fits at 7 x 5.5 = 38.5, and adding "three" would make 71.5, so
  // the line breaks there.
  lines = t.layoutLines({{0, 0}, {100, 50}}, 40);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].text, "one two");
  EXPECT_EQ(lines[1].text, "three");
  EXPECT_NEAR(lines[1].origin.x, 50 - lines[1].width / 2, 1e-4f);
}

TEST(UIGraphics, InputFieldAnnouncesRealChanges) {
  InputField f;
  std::vector<std::string> seen;
  f.onValueChanged.addListener([&](std::string s) { seen.push_back(s); });
  f.setText("12");
  // Setting the same text again must not notify, while clearing it to an empty string is a change
  // and must.
  f.setText("12");
  f.setText("");
  EXPECT_EQ(seen, (std::vector<std::string>{"12", ""}));
}

}  // namespace
}  // namespace ra
