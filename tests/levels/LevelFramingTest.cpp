// Each shipped level as a player first sees it, on every supported screen shape (and on a
// landscape screen, which is letterboxed): everything the level placed is inside the picture,
// inside the play area and clear of the HUD, and no two pieces of the HUD run into each other.
// The playgrounds' labels in the world are read whole on every shape: inside the picture, clear
// of the HUD and hidden by no object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "enemies/EnemiesHolder.h"
#include "enemies/EnemyBrain.h"
#include "enemies/LevelBounds.h"
#include "enemies/LevelGoalText.h"
#include "flow/PauseMenu.h"
#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/data/ProjectSettings.h"
#include "platform/render/Font.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/TextElement.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "../support/ShippedData.h"
#include "../support/TempFolder.h"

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

/// The font a text is drawn with (its own file, else the project's default), looked for as
/// named, under the assets and beside the default font; loaded once.
const Font& fontOf(const TextElement& t) {
  namespace fs = std::filesystem;
  static std::map<std::string, std::unique_ptr<Font>> fonts;
  const std::string fallback = ProjectSettings{}.defaultFont;
  const std::string named = t.font && !t.font->file.empty() ? t.font->file : fallback;
  auto& f = fonts[named];
  if (!f) {
    for (const fs::path& p : {fs::path(named), fs::path(RA_ASSETS_DIR) / named,
                              fs::path(fallback).parent_path() / fs::path(named).filename(), fs::path(fallback)}) {
      std::error_code ec;
      if (!fs::is_regular_file(p, ec)) continue;
      if (auto loaded = Font::load(p.string())) {
        f = std::move(*loaded);
        break;
      }
    }
    if (!f) {
      ADD_FAILURE() << "the text's font " << named << " cannot be read";
      std::exit(1);  // nothing to measure with
    }
  }
  return *f;
}

/// The lines a text lays out, at the widths its font draws them (the layout's own advances are
/// an average): left end and width, in the element's units.
std::vector<TextLine> drawnLines(const TextElement& t, UIRectArea area) {
  std::vector<TextLine> lines = t.layoutLines(area);
  const int col = int(t.alignment) % 3;  // 0 left, 1 centre, 2 right
  for (TextLine& line : lines) {
    const float w = fontOf(t).lineWidth(line.text) * t.fontSize;
    if (col == 1) line.origin.x += (line.width - w) / 2;
    if (col == 2) line.origin.x += line.width - w;
    line.width = w;
  }
  return lines;
}

Box drawnBox(const Graphic& g) {
  Box b;
  const UIRect* r = g.rectangle();
  const Node& n = g.node();
  auto add = [&](Vector2 local) { b.add(n.transformPoint({local.x, local.y, 0}).xy()); };
  UIRectArea area = r->rect();
  if (const auto* t = dynamic_cast<const TextElement*>(&g)) {
    // From the baseline to the top of the capitals: the HUD writes capitals and digits.
    for (const TextLine& line : drawnLines(*t, area)) {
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

/// The HUD as drawn now: visible graphics of screen canvases, without the see-through overlays,
/// the start hint and the level's goal, which show over the level by design (the hint until the
/// first touch, the goal for the level's first moments).
std::vector<HudPiece> hudPieces(Engine& engine, Vector2 screen) {
  std::vector<HudPiece> out;
  for (const Graphic* g : engine.subsystem<UISystem>().graphics()) {
    if (!g->isActiveAndEnabled() || !g->rectangle() || g->color.a < 0.05f || g->node().name == "ControlsDisplay" ||
        g->getComponent<LevelGoalText>())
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

struct Shape {
  int w, h;
};
constexpr Shape kShapes[] = {{1080, 1920}, {1080, 2400}, {1536, 2048}, {1080, 2520}, {1920, 1080}};

std::string shapeName(const Shape& s) { return std::to_string(s.w) + "x" + std::to_string(s.h); }

void setScreen(Engine& engine, const Shape& s) {
  engine.subsystem<CameraSystem>().setScreenSize(s.w, s.h);
  engine.subsystem<UISystem>().setScreenSize(s.w, s.h);
}

Box pictureOf(const Camera& cam) {
  const ScreenRect r = cam.pixelRect();
  Box b;
  b.add({r.x, r.y});
  b.add({r.x + r.width, r.y + r.height});
  return b;
}

/// A headless session of one build index from a fresh store, run for a few frames.
class Visit {
 public:
  explicit Visit(int index) : folder_("ropearm-framing-" + std::to_string(index)) {
    RunOptions o;
    o.scene = index;
    o.seed = 2;
    o.savePath = folder_.path().string();
    o.quiet = true;
    session_ = std::make_unique<GameSession>(o);
  }
  ~Visit() {
    session_.reset();
  }
  bool start(int frames) {
    if (!session_->start()) return false;
    for (int i = 0; i < frames; ++i) session_->frame();
    return true;
  }
  Engine& engine() { return session_->engine(); }

 private:
  test::TempFolder folder_;
  std::unique_ptr<GameSession> session_;
};

class LevelFraming : public ::testing::TestWithParam<int> {};

TEST_P(LevelFraming, TheLevelFitsThePictureAndTheHudOnEveryScreenShape) {
  const int index = GetParam();
  Visit visit(index);
  ASSERT_TRUE(visit.start(1));
  Engine& engine = visit.engine();
  const Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  const LevelBounds* bounds = engine.findFirst<LevelBounds>();
  ASSERT_NE(bounds, nullptr);
  // The pause button shows once the level is played: it must fit the HUD as well.
  for (PauseMenu* pause : engine.findAll<PauseMenu>())
    if (pause->PauseButton) pause->PauseButton->setActive(true);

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

  for (const Shape& s : kShapes) {
    const std::string where = "level " + std::to_string(index) + " at " + shapeName(s);
    setScreen(engine, s);
    const Box picture = pictureOf(*cam);
    const std::vector<HudPiece> hud = hudPieces(engine, {float(s.w), float(s.h)});
    ASSERT_GT(hud.size(), 5u) << where;

    for (const Node* n : placed) {
      Box b;
      if (!projectedBox(*n, *cam, b)) continue;
      EXPECT_TRUE(b.inside(picture)) << where << ": " << pathOf(*n) << " at " << b.str() << " is cut by the picture's edge " << picture.str();
      for (const HudPiece& p : hud)
        EXPECT_FALSE(b.overlaps(p.box)) << where << ": " << pathOf(*n) << " lies under " << pathOf(p.graphic->node());
    }
    // The goal shows over the level, but clear of the HUD.
    for (const LevelGoalText* goal : engine.findAll<LevelGoalText>()) {
      const auto* text = goal->getComponent<TextElement>();
      if (!text || !text->isActiveAndEnabled()) continue;
      const Box g = drawnBox(*text);
      EXPECT_TRUE(g.inside(picture)) << where << ": the goal " << g.str() << " is cut by the picture's edge";
      for (const HudPiece& p : hud)
        EXPECT_FALSE(g.overlaps(p.box)) << where << ": the goal " << g.str() << " runs into " << pathOf(p.graphic->node());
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
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, LevelFraming, ::testing::Range(1, kLastLevel + 1),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

/// Whether the segment from a to b passes through the box of what the renderer draws (in its
/// node's space, where the box is axis-aligned), short of b.
bool hides(const MeshRenderer& r, Vector3 a, Vector3 b) {
  std::shared_ptr<const Mesh> mesh = r.drawMesh();
  if (!mesh || r.meshInWorldSpace) return false;
  Vector3 lo, hi;
  mesh->bounds(lo, hi);
  const Vector3 p = r.node().inverseTransformPoint(a), q = r.node().inverseTransformPoint(b);
  float t0 = 0, t1 = 0.98f;  // the last bit is the label's own place
  for (int axis = 0; axis < 3; ++axis) {
    const float from = p[axis], d = q[axis] - p[axis];
    if (std::fabs(d) < 1e-9f) {
      if (from < lo[axis] || from > hi[axis]) return false;
      continue;
    }
    float ta = (lo[axis] - from) / d, tb = (hi[axis] - from) / d;
    if (ta > tb) std::swap(ta, tb);
    t0 = std::max(t0, ta);
    t1 = std::min(t1, tb);
    if (t0 > t1) return false;
  }
  return true;
}

/// The corners and the centre of each line a world text lays out, in world space.
std::vector<Vector3> labelPoints(const TextElement& t) {
  std::vector<Vector3> out;
  for (const TextLine& line : drawnLines(t, UIRectArea{})) {
    const float x0 = line.origin.x, x1 = x0 + line.width, y0 = line.origin.y, y1 = y0 + 0.8f * t.fontSize;
    for (Vector2 p : {Vector2{x0, y0}, Vector2{x1, y0}, Vector2{x0, y1}, Vector2{x1, y1}, Vector2{(x0 + x1) / 2, (y0 + y1) / 2}})
      out.push_back(t.node().transformPoint({p.x, p.y, 0}));
  }
  return out;
}

std::vector<int> playgroundIndices() {
  std::vector<int> out;
  const std::vector<std::string> scenes = test::shippedBuildList();
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].rfind("scenes/playground_", 0) == 0) out.push_back(int(i));
  return out;
}

class PlaygroundLabels : public ::testing::TestWithParam<int> {};

TEST_P(PlaygroundLabels, AreReadWholeOnEveryScreenShape) {
  const int index = GetParam();
  Visit visit(index);
  ASSERT_TRUE(visit.start(120));  // two seconds: the labels have turned, the followers settled
  Engine& engine = visit.engine();
  const Camera* cam = Camera::main(engine);
  ASSERT_NE(cam, nullptr);
  std::vector<const TextElement*> labels;
  for (const TextElement* t : engine.findAll<TextElement>())
    if (t->isActiveAndEnabled() && t->worldSpace() && !t->text.empty()) labels.push_back(t);
  const std::vector<MeshRenderer*> meshes = engine.findAll<MeshRenderer>();
  const std::string scene = test::shippedBuildList()[size_t(index)];
  for (const Shape& s : kShapes) {
    const std::string where = scene + " at " + shapeName(s);
    setScreen(engine, s);
    const Box picture = pictureOf(*cam);
    const std::vector<HudPiece> hud = hudPieces(engine, {float(s.w), float(s.h)});
    std::vector<Box> boxes;
    for (const TextElement* t : labels) {
      const std::string what = where + ": \"" + t->text + "\" (" + pathOf(t->node()) + ")";
      Box box;
      const std::vector<Vector3> points = labelPoints(*t);
      for (Vector3 p : points) box.add(cam->worldToScreenPoint(p).xy());
      for (size_t i = 0; i < boxes.size(); ++i)
        EXPECT_FALSE(box.overlaps(boxes[i])) << what << " runs into \"" << labels[i]->text << "\"";
      boxes.push_back(box);
      EXPECT_TRUE(box.inside(picture)) << what << " at " << box.str() << " is cut by the picture's edge " << picture.str();
      for (const HudPiece& p : hud) EXPECT_FALSE(box.overlaps(p.box)) << what << " lies under " << pathOf(p.graphic->node());
      for (const MeshRenderer* m : meshes) {
        if (!m->isActiveAndEnabled()) continue;
        for (Vector3 p : points)
          if (hides(*m, cam->node().position(), p)) {
            ADD_FAILURE() << what << " is hidden behind " << pathOf(m->node());
            break;
          }
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(ShippedPlaygrounds, PlaygroundLabels, ::testing::ValuesIn(playgroundIndices()),
                         [](const auto& test) { return "BuildIndex" + std::to_string(test.param); });

}  // namespace
}  // namespace ra
