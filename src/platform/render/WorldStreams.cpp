/*
 * Collects the scene's active lines, trails, particles and debug lines into a StreamPass without
 * beginning or flushing it, which is left to the caller. Lines and trails build parallel arrays of
 * points, half widths and colours, cleared and reused between objects, and pass them to ribbon
 * with the camera position. Particles become quads turned to the camera's rotation.
 */
#include "platform/render/WorldStreams.h"

#include "platform/core/Engine.h"
#include "platform/render/DebugLines.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/ui/Canvas.h"

namespace ra {

namespace {

// Without a material the tint is white, which leaves the colours it multiplies unchanged.
Color tintOf(const Renderer& r) {
  const Material* m = r.drawMaterial();
  return m ? m->color() : Color::white();
}

StreamPass::State stateOf(const Renderer& r) {
  const Material* m = r.drawMaterial();
  StreamPass::State s;
  s.mode = m && m->shader == ShaderKind::Particle ? StreamPass::Mode::Soft : StreamPass::Mode::Flat;
  return s;
}

}  // namespace

void appendLines(Engine& engine, StreamPass& pass, const StreamView& view) {
  std::vector<Vector3> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  for (LineRenderer* l : engine.findAll<LineRenderer>()) {
    if (!l->isActiveAndEnabled() || l->positionCount() < 2) continue;
    // Lines on a screen canvas are drawn with it, in pixels.
    if (const Canvas* c = Canvas::of(l->node()); c && c->renderMode != Canvas::RenderMode::World) continue;
    int n = l->positionCount();
    // A loop visits its first point again to close: four points give a count of 5, and index 4
    // wraps to point 0 with t at 1.
    int count = n + (l->loop ? 1 : 0);
    pts.clear();
    widths.clear();
    colors.clear();
    Color tint = tintOf(*l);
    for (int i = 0; i < count; ++i) {
      float t = count > 1 ? float(i) / float(count - 1) : 0;
      pts.push_back(l->worldPosition(i % n));
      widths.push_back(0.5f * l->widthAt(t));
      colors.push_back(Color::lerp(l->startColor, l->endColor, t) * tint);
    }
    pass.ribbon(stateOf(*l), pts, widths, colors, view.cameraPosition);
  }
}

void appendTrails(Engine& engine, StreamPass& pass, const StreamView& view) {
  std::vector<Vector3> pts;
  std::vector<float> widths;
  std::vector<Color> colors;
  for (TrailRenderer* tr : engine.findAll<TrailRenderer>()) {
    if (!tr->isActiveAndEnabled() || tr->points().empty()) continue;
    double now = engine.time().time;
    pts.clear();
    widths.clear();
    colors.clear();
    Color tint = tintOf(*tr);
    auto add = [&](Vector3 p, double born) {
      // Trails fade by age, not by length: a point laid 0.25 s ago with a life of 0.5 s is at 0.5.
      // Subtracting in double before narrowing keeps small ages exact late in a long run, and a
      // life of zero or less counts as fully faded.
      float t = tr->time > 0 ? clamp01(float(now - born) / tr->time) : 1;
      pts.push_back(p);
      widths.push_back(0.5f * tr->widthAt(t));
      colors.push_back(Color::lerp(tr->startColor, tr->endColor, t) * tint);
    };
    const auto& points = tr->points();
    // Points are stored oldest first, so walking backwards starts the ribbon at the head.
    for (auto it = points.rbegin(); it != points.rend(); ++it) {
      // The node's present position goes in first with age zero, joining the ribbon to the node
      // between recorded points and giving a single recorded point a second one to connect to.
      if (it == points.rbegin()) add(tr->node().position(), now);
      add(it->position, it->born);
    }
    pass.ribbon(stateOf(*tr), pts, widths, colors, view.cameraPosition);
  }
}

void appendParticles(Engine& engine, StreamPass& pass, const StreamView& view, RenderStats& stats) {
  // The same two axes serve all particles, so their quads lie parallel to the view plane.
  Vector3 right = view.cameraRotation * Vector3::right(), up = view.cameraRotation * Vector3::up();
  for (ParticleSystem* ps : engine.findAll<ParticleSystem>()) {
    if (!ps->isActiveAndEnabled() || ps->particleCount() == 0) continue;
    auto* r = ps->getComponent<ParticleSystemRenderer>();
    // A disabled renderer hides the system, while a system with no renderer is still drawn, soft
    // and white-tinted.
    if (r && !r->isActiveAndEnabled()) continue;
    StreamPass::State s;
    s.mode = StreamPass::Mode::Soft;
    Color tint = Color::white();
    if (r) {
      s = stateOf(*r);
      tint = tintOf(*r);
      if (r->additive) s.blend = Blend::Additive;
    }
    for (const auto& p : ps->particles()) {
      Vector3 c = ps->worldPosition(p);
      float h = 0.5f * ps->sizeOf(p);
      Color col = ps->colorOf(p) * tint;
      Vector3 rx = right * h, uy = up * h;
      pass.quad(s, {c - rx - uy, col, {0, 0}}, {c + rx - uy, col, {1, 0}}, {c + rx + uy, col, {1, 1}},
                {c - rx + uy, col, {0, 1}});
    }
    // This adds up over the systems and never resets, so the caller must clear the count; the
    // debug line count below is assigned instead.
    stats.particles += ps->particleCount();
  }
}

void appendDebugLines(Engine& engine, StreamPass& pass, RenderStats& stats) {
  DebugLines* d = engine.findSubsystem<DebugLines>();
  if (!d || !d->visible()) return;
  for (const DebugLines::Line& l : d->lines()) {
    StreamPass::State s;
    s.depthTest = l.depthTest;
    pass.segment(s, {l.start, l.color, {}}, {l.end, l.color, {}});
  }
  stats.debugLines = d->lineCount();
}

}  // namespace ra
