// Each shipped level as a player first sees it, on every supported screen shape (and on a
// landscape screen, which is letterboxed): everything the level placed is inside the picture,
// inside the play area and clear of the HUD, and no two pieces of the HUD run into each other.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/LevelBounds.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "../support/ShippedData.h"

namespace ra {
namespace {

const int kLastLevel = test::shippedLastLevelIndex();

/// An axis-aligned box on the screen in pixels.
struct Box {
  Vector2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
  void add(Vector2 p) {
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
  bool overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  bool inside(const Box& o, float slack = 0.5f) const {
    return min.x >= o.min.x - slack && min.y >= o.min.y - slack && max.x <= o.max.x + slack &&
           max.y <= o.max.y + slack;
  }
  float area() const { return std::max(0.f, max.x - min.x) * std::max(0.f, max.y - min.y); }
  std::string str() const {
    std::ostringstream s;
    s << "(" << min.x << ", " << min.y << ")-(" << max.x << ", " << max.y << ")";
    return s.str();
  }
};

/// What a piece of the HUD covers: an image's rectangle, or the lines a text lays out.
struct HudPiece {
  const Graphic* graphic;
  Box box;
};

Box drawnBox(const Graphic& g) {
  Box b;
  const UIRect* r = g.rectangle();
  const Node& n = g.node();
  auto add = [&](Vector2 local) { b.add(n.transformPoint({local.x, local.y, 0}).xy()); };
  UIRectArea area = r->rect();
  if (const auto* t = dynamic_cast<const TextElement*>(&g)) {
    // From the baseline to the top of the capitals: the HUD writes capitals and digits.
    for (const TextLine& line : t->layoutLines(area)) {
      add({line.origin.x, line.origin.y});
      add({line.origin.x + line.width, line.origin.y + 0.8f * t->fontSize});
    }
    return b;
  }
  add(area.min);
  add(area.max());
  add({area.min.x, area.max().y});
  add({area.max().x, area.min.y});
  return b;
}

bool isAncestor(const Node& a, const Node& b) {
  for (const Node* p = b.parent(); p; p = p->parent())
    if (p == &a) return true;
  return false;
}

std::string pathOf(const Node& n) {
  std::string s = n.name;
  for (const Node* p = n.parent(); p; p = p->parent()) s = p->name + "/" + s;
  return s;
}

/// The HUD as drawn now: visible graphics of screen canvases, without the see-through overlays
/// and without the start hint, which shows over the level until the first touch by design.
std::vector<HudPiece> hudPieces(Engine& engine, Vector2 screen) {
  std::vector<HudPiece> out;
  for (const Graphic* g : engine.subsystem<UISystem>().graphics()) {
    if (!g->isActiveAndEnabled() || !g->rectangle() || g->color.a < 0.05f || g->node().name == "ControlsDisplay")
      continue;
    const Canvas* c = g->canvas();
    if (!c || c->renderMode == Canvas::RenderMode::World) continue;
    if (const auto* t = dynamic_cast<const TextElement*>(g); t && t->text.empty()) continue;
    Box b = drawnBox(*g);
    if (b.area() > 0.3f * screen.x * screen.y) continue;  // a backdrop
    out.push_back({g, b});
  }
  return out;
}

/// The screen box of what a node holds, from its colliders' world bounds.
bool projectedBox(const Node& n, const Camera& cam, Box& out) {
  bool any = false;
  for (const Collider* c : n.getComponentsInChildren<Collider>()) {
    if (!c->isActiveAndEnabled()) continue;
    Bounds w = c->bounds();
    for (int i = 0; i < 8; ++i) {
      Vector3 p{i & 1 ? w.max().x : w.min().x, i & 2 ? w.max().y : w.min().y, i & 4 ? w.max().z : w.min().z};
      out.add(cam.worldToScreenPoint(p).xy());
    }
    any = true;
  }
  return any;
}

class LevelFraming : public ::testing::TestWithParam<int> {};

TEST_P(LevelFraming, TheLevelFitsThePictureAndTheHudOnEveryScreenShape) {
  const int index = GetParam();
  const auto folder = std::filesystem::temp_directory_path() / ("ropearm-framing-" + std::to_string(index));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  RunOptions o;
  o.scene = index;
  o.seed = 2;
  o.savePath = folder.string();
  o.quiet = true;
  auto session = std::make_unique<GameSession>(o);
  ASSERT_TRUE(session->start());
  session->frame();
  Engine& engine = session->engine();
  const Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  const LevelBounds* bounds = engine.findFirst<LevelBounds>();
  ASSERT_NE(bounds, nullptr);

  // What the level placed: every enemy, the player's character, platforms, props, walls, pickups.
  std::vector<const Node*> placed;
  auto addChildren = [&](const Node& n) {
    for (int i = 0; i < n.childCount(); ++i) placed.push_back(n.child(i));
  };
  for (Node* root : engine.sceneRoots()) {
    if (root->name == "Platforms" || root->name == "Pickups") addChildren(*root);
    if (root->name != "Level") continue;
    for (int i = 0; i < root->childCount(); ++i) {
      const Node& part = *root->child(i);
      if (part.name == "Player") placed.push_back(&part);
      if (part.name == "Enemies" || part.name == "Props" || part.name == "Obstacles") addChildren(part);
    }
  }
  ASSERT_GT(placed.size(), 2u);
  for (const EnemyBrain* b : engine.findAll<EnemyBrain>())
    EXPECT_TRUE(bounds->inPlayArea(b->rb ? b->rb->position() : b->node().position()))
        << "level " << index << ": " << pathOf(b->node()) << " starts outside the play area";

  struct Shape {
    int w, h;
  } shapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {1080, 2520}, {1920, 1080}};
  for (const Shape& s : shapes) {
    const std::string where = "level " + std::to_string(index) + " at " + std::to_string(s.w) + "x" + std::to_string(s.h);
    engine.subsystem<CameraSystem>().setScreenSize(s.w, s.h);
    engine.subsystem<UISystem>().setScreenSize(s.w, s.h);
    const ScreenRect r = cam->pixelRect();
    Box picture;
    picture.add({r.x, r.y});
    picture.add({r.x + r.width, r.y + r.height});
    const std::vector<HudPiece> hud = hudPieces(engine, {float(s.w), float(s.h)});
    ASSERT_GT(hud.size(), 5u) << where;

    for (const Node* n : placed) {
      Box b;
      if (!projectedBox(*n, *cam, b)) continue;
      EXPECT_TRUE(b.inside(picture)) << where << ": " << pathOf(*n) << " at " << b.str() << " is cut by the picture's edge " << picture.str();
      for (const HudPiece& p : hud)
        EXPECT_FALSE(b.overlaps(p.box)) << where << ": " << pathOf(*n) << " lies under " << pathOf(p.graphic->node());
    }
    // Pieces of the HUD meet only where one is drawn on the other (a child on its panel) or one
    // holds the other whole (a label on its badge).
    for (size_t i = 0; i < hud.size(); ++i)
      for (size_t j = i + 1; j < hud.size(); ++j) {
        const HudPiece &a = hud[i], &b = hud[j];
        if (!a.box.overlaps(b.box) || isAncestor(a.graphic->node(), b.graphic->node()) ||
            isAncestor(b.graphic->node(), a.graphic->node()) || a.box.inside(b.box, 0) || b.box.inside(a.box, 0))
          continue;
        ADD_FAILURE() << where << ": " << pathOf(a.graphic->node()) << " " << a.box.str() << " runs into "
                      << pathOf(b.graphic->node()) << " " << b.box.str();
      }
  }
  session.reset();
  std::filesystem::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFraming, ::testing::Range(1, kLastLevel + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
