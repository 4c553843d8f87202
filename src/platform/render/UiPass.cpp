/*
 * Turns canvas nodes and world texts into quads for the stream pass and keeps the fonts they need.
 * For a canvas, drawCanvases() starts a list, appendNode() walks the node tree into it and flush()
 * draws it; world texts join a list that the caller begins and flushes. Points go from a node's
 * local space through transformPoint() as they are appended, so the stream needs a single matrix
 * per list. Fonts are loaded on first use and their textures live until the pass is destroyed,
 * which needs the GL context current.
 */
#include "platform/render/UiPass.h"

#include "platform/render/Gl.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/TextMesher.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

namespace {

constexpr float kTau = 6.2831853f;

// Point of the rectangle's edge in direction angle (radians, 0 = +x, counter-clockwise).
Vector2 edgePoint(UIRectArea r, float angle) {
  Vector2 c = r.center(), h = r.size * 0.5f;
  Vector2 d{std::cos(angle), std::sin(angle)};
  // Distance along the ray to the vertical edges, and below to the horizontal ones; the nearer is
  // where it leaves the rectangle. A ray parallel to a pair of edges gets a huge distance so the
  // other pair wins. With half size (50, 20) at 45 degrees the distances are about 70.7 and 28.3,
  // giving (20, 20) from the centre.
  float tx = std::fabs(d.x) > 1e-6f ? h.x / std::fabs(d.x) : 1e30f;
  float ty = std::fabs(d.y) > 1e-6f ? h.y / std::fabs(d.y) : 1e30f;
  return c + d * std::min(tx, ty);
}

void appendImage(const Image& img, StreamPass& pass) {
  UIRect* rect = img.rectangle();
  if (!rect || img.color.a <= 0) return;
  const Node& n = img.node();
  auto w = [&](Vector2 p) { return n.transformPoint({p.x, p.y, 0}); };
  UIRectArea full = rect->rect();
  StreamPass::State s;
  s.depthTest = false;
  Color c = img.color;
  if (img.imageType == Image::ImageType::Filled && img.fillMethod == Image::FillMethod::Radial360) {
    float amount = img.fillAmount();
    if (amount <= 0) return;
    // Start angles: bottom, right, top, left; clockwise turns the negative way.
    const float starts[4] = {-kTau / 4, 0, kTau / 4, kTau / 2};
    // An origin out of range is clamped to the nearest valid one. Origin 2 with amount 0.25
    // clockwise starts at 90 degrees and sweeps to 0, filling the upper right quarter.
    float start = starts[std::clamp(img.fillOrigin, 0, 3)];
    float sweep = amount * kTau * (img.fillClockwise ? -1.0f : 1.0f);
    // A full turn gets 64 slices and a quarter 16; tiny amounts still get two.
    int segments = std::max(2, int(64 * amount));
    Vector3 centre = w(full.center());
    for (int i = 0; i < segments; ++i) {
      float a0 = start + sweep * float(i) / float(segments),
            a1 = start + sweep * float(i + 1) / float(segments);
      Vector3 p0 = w(edgePoint(full, a0)), p1 = w(edgePoint(full, a1));
      // The centre is given twice, so the quad's second triangle has no area and the slice is a
      // plain triangle.
      pass.quad(s, {centre, c, {}}, {p0, c, {}}, {p1, c, {}}, {centre, c, {}});
    }
    return;
  }
  UIRectArea a = img.filledArea(full);
  if (a.size.x <= 0 || a.size.y <= 0) return;
  Vector2 mx = a.max();
  pass.quad(s, {w(a.min), c, {0, 0}}, {w({mx.x, a.min.y}), c, {1, 0}}, {w(mx), c, {1, 1}},
            {w({a.min.x, mx.y}), c, {0, 1}});
}

// A line on a screen canvas: flat quads between its points, in the canvas's pixels.
void appendCanvasLine(const LineRenderer& line, StreamPass& pass) {
  int n = line.positionCount();
  if (n < 2) return;
  StreamPass::State s;
  s.depthTest = false;
  for (int i = 0; i + 1 < n; ++i) {
    // Width and colour progress by point index, not by distance: with three points the middle one
    // is at 0.5 wherever it lies.
    float t0 = float(i) / float(n - 1), t1 = float(i + 1) / float(n - 1);
    Vector3 a = line.worldPosition(i), b = line.worldPosition(i + 1);
    Vector3 d = b - a;
    float len = d.length();
    // Coinciding points have no direction, and dividing by their length would give invalid
    // vertices.
    if (len <= 0) continue;
    Vector3 side = Vector3{-d.y, d.x, 0} / len;
    // Widths are canvas units; the node's scale turns them into pixels like its points.
    float scale = line.node().lossyScale().x;
    Vector3 wa = side * (0.5f * line.widthAt(t0) * scale), wb = side * (0.5f * line.widthAt(t1) * scale);
    Color ca = Color::lerp(line.startColor, line.endColor, t0), cb = Color::lerp(line.startColor, line.endColor, t1);
    pass.quad(s, {a - wa, ca, {}}, {b - wb, cb, {}}, {b + wb, cb, {}}, {a + wa, ca, {}});
  }
}

}  // namespace

UiPass::~UiPass() {
  for (auto& [path, f] : fonts_)
    if (f->texture) glDeleteTextures(1, &f->texture);
}

Font* UiPass::loadFont(const std::string& path) {
  if (auto it = fonts_.find(path); it != fonts_.end()) return it->second.get();
  // Failures are remembered so that a broken font is not read and logged again on each frame's
  // request.
  if (failed_.count(path)) return nullptr;
  auto f = Font::load(path);
  if (!f) {
    Log::error(f.error().message);
    failed_[path] = true;
    return nullptr;
  }
  Font* font = f->get();
  glGenTextures(1, &font->texture);
  glBindTexture(GL_TEXTURE_2D, font->texture);
  // Atlas rows are one byte per pixel with no padding; the default alignment of 4 would misread
  // rows whose width is not a multiple of four.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font->atlasSize(), font->atlasSize(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font->atlas().data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
  // The map takes ownership; the font itself stays where it is, so the pointer taken above remains
  // valid.
  fonts_[path] = std::move(*f);
  return font;
}

// Returns the first candidate that exists on disk. Joining an absolute file name to a folder
// yields the absolute name itself, so such an asset is looked up at that one place.
Font* UiPass::fontFor(const FontAsset* asset, const RenderSettings& settings) {
  if (asset && !asset->file.empty()) {
    namespace fs = std::filesystem;
    // A font file is looked for as given, under the assets, then beside the default font.
    for (const fs::path& p : {fs::path(asset->file), fs::path(settings.assetsDir) / asset->file,
                              fs::path(settings.fontPath).parent_path() / asset->file}) {
      // The error code overload reports an unreadable path as not a file instead of throwing.
      std::error_code ec;
      if (!p.empty() && fs::is_regular_file(p, ec)) return loadFont(p.string());
    }
    if (!failed_.count(asset->file)) {
      Log::error("font " + asset->file + ": no such file; drawing with the default font");
      failed_[asset->file] = true;
    }
  }
  return loadFont(settings.fontPath);
}

namespace {
/// Outline width of outlined texts, as a fraction of their em size.
constexpr float kOutlineWidth = 0.06f;
// An outlined text appends its glyphs nine times, eight for the ring and one for the face, so this
// number weighs directly on the vertex count.
constexpr int kOutlineCopies = 8;
}  // namespace

void UiPass::appendText(const TextElement& t, StreamPass& pass, const RenderSettings& settings) {
  if (t.text.empty() || t.color.a <= 0) return;
  Font* font = fontFor(t.font.get(), settings);
  if (!font) return;
  StreamPass::State s;
  s.mode = StreamPass::Mode::Glyph;
  s.texture = font->texture;
  UIRect* rect = t.rectangle();
  // The rectangle decides the kind of text: with one it ignores depth and wraps and clips to its
  // area; without one it is hidden by nearer scene objects and laid out on a default area,
  // unwrapped and unclipped.
  s.depthTest = rect == nullptr;
  TextStyle style;
  style.size = t.fontSize;
  style.alignment = t.alignment;
  style.color = t.color;
  style.wrap = style.clip = rect != nullptr;
  UIRectArea area = rect ? rect->rect() : UIRectArea{};
  const Node& n = t.node();
  if (t.outlined()) {
    // Texts over a busy, often pale scene (world texts always): an outline in the opposite tone
    // keeps them readable on any background. Drawn first, as the text shifted around a small circle.
    TextStyle ring = style;
    ring.color = TextElement::outlineColorFor(t.color);
    const float w = t.fontSize * kOutlineWidth;
    for (int k = 0; k < kOutlineCopies; ++k) {
      float a = float(k) * (kTau / float(kOutlineCopies));
      // The shift is in local units, before the node's transform, so the ring scales and turns
      // with the text. Size 100 gives copies 6 units away, 45 degrees apart.
      Vector2 d{std::cos(a) * w, std::sin(a) * w};
      ra::appendText(pass, s, *font, t.text, area, ring, [&](Vector2 p) {
        return n.transformPoint({p.x + d.x, p.y + d.y, 0});
      });
    }
  }
  // Uses the same state as the ring, so both can share one draw; triangles within a draw keep
  // their order, which puts the face on top.
  ra::appendText(pass, s, *font, t.text, area, style, [&](Vector2 p) {
    return n.transformPoint({p.x, p.y, 0});
  });
}

// Appends the node's own components before its children, which makes children cover it. An
// inactive node drops its whole subtree, while a disabled component hides just itself. Canvas
// components are not looked at, so a nested canvas is drawn in tree order with its root.
void UiPass::appendNode(const Node& node, StreamPass& pass, const RenderSettings& settings) {
  if (!node.activeInHierarchy()) return;
  for (int i = 0; i < node.componentCount(); ++i) {
    Component* c = node.component(i);
    if (!c->isActiveAndEnabled()) continue;
    if (auto* img = dynamic_cast<Image*>(c))
      appendImage(*img, pass);
    else if (auto* text = dynamic_cast<TextElement*>(c))
      appendText(*text, pass, settings);
    else if (auto* line = dynamic_cast<LineRenderer*>(c))
      appendCanvasLine(*line, pass);
  }
  for (int i = 0; i < node.childCount(); ++i) appendNode(*node.child(i), pass, settings);
}

// Neither begins nor flushes the pass; the caller must do both and supply the world matrix.
void UiPass::appendWorldTexts(Engine& engine, StreamPass& pass, const RenderSettings& settings) {
  for (TextElement* t : engine.findAll<TextElement>())
    if (t->isActiveAndEnabled() && t->worldSpace()) appendText(*t, pass, settings);
}

void UiPass::drawCanvases(Engine& engine, StreamPass& pass, GlState& gl, const Matrix4& screenProj,
                          const Matrix4& worldProj, const RenderSettings& settings) {
  std::vector<Canvas*> roots;
  for (Canvas* c : engine.findAll<Canvas>())
    if (c->isActiveAndEnabled() && c->isRootCanvas()) roots.push_back(c);
  // Stable, so canvases with equal sortOrder keep the order findAll() returned them in instead of
  // swapping between frames.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  for (Canvas* c : roots) {
    // Discards whatever is still in the pass, so world geometry must be flushed before the
    // canvases are drawn. A list per canvas is needed because flush() takes one matrix, and it
    // keeps a later canvas wholly above an earlier one.
    pass.begin();
    appendNode(c->node(), pass, settings);
    pass.flush(gl, c->renderMode == Canvas::RenderMode::World ? worldProj : screenProj);
  }
}

}  // namespace ra
