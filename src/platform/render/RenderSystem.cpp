/*
 * Draws one frame at a time into the attached target and owns the GPU objects that do so.
 * Attaching a target tells the camera and UI subsystems its size, then builds the mesh, stream and
 * sky resources in its context. A frame gathers the camera and light into a FrameView, which the
 * shadow, sky, mesh and stream passes read in turn, and canvases go on top. The passes share one
 * GlState, which is tied to the frame's statistics. Apart from creation and attaching, every path
 * that needs a target checks for one first.
 */
#include "platform/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/ProjectSettings.h"
#include "platform/render/Gl.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlState.h"
#include "platform/render/MeshPass.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RopeTubes.h"
#include "platform/render/Shaders.h"
#include "platform/render/StreamPass.h"
#include "platform/render/UiPass.h"
#include "platform/render/WorldStreams.h"
#include "platform/ui/UISystem.h"

namespace ra {

// Everything that lives in the GL context, kept together so that one reset releases it. The
// GlState holds on to the owner's statistics, so the owner must outlive this object.
struct RenderSystem::Gpu {
  explicit Gpu(RenderStats& stats) : gl(stats) {}
  ~Gpu() {
    if (emptyVao) glDeleteVertexArrays(1, &emptyVao);
  }
  GlState gl;
  MeshPass meshes;
  StreamPass streams;
  UiPass ui;
  GlProgram sky;
  // The sky has no vertex attributes, yet a core context still needs a vertex array bound to draw
  // it.
  unsigned emptyVao = 0;
  // Error codes already logged; since the set goes with this object, a new target logs them
  // afresh.
  std::set<unsigned> seenErrors;
};

namespace {

// The fonts the project names, looked for in its assets, then in the game's own, which ship them.
void useProjectFonts(RenderSettings& s) {
  namespace fs = std::filesystem;
  // When no project loads, the names come from a default ProjectSettings. The bundled path is
  // returned without checking that the file exists.
  AssetDatabase& assets = AssetDatabase::instance();
  s.assetsDir = assets.root().string();
  const ProjectSettings defaults;
  LoadContext ctx("project.json");
  const ProjectSettings* project = assets.project(&ctx);
  if (!project) project = &defaults;
  auto find = [&](const std::string& named) {
    // The error_code overload reports a file system failure as false instead of throwing, so an
    // unreadable path falls through to the bundled font.
    std::error_code ec;
    if (auto p = assets.resolve(named); p && fs::is_regular_file(*p, ec)) return p->string();
    return (fs::path(RA_DEFAULT_ASSETS) / named).string();
  };
  s.fontPath = find(project->defaultFont);
  s.boldFontPath = find(project->defaultBoldFont);
}

}  // namespace

RenderSystem::RenderSystem(Engine& engine) : engine_(&engine) { useProjectFonts(settings_); }

RenderSystem::~RenderSystem() {
  // GPU objects go while their context still exists.
  gpu_.reset();
  target_.reset();
}

Result<void> RenderSystem::openWindow(int width, int height, const std::string& title) {
  auto t = RenderTarget::openWindow(width, height, title);
  if (!t) return t.error();
  return attach(std::move(*t));
}

Result<void> RenderSystem::openOffscreen(int width, int height, RenderTarget::Offscreen how) {
  auto t = RenderTarget::openOffscreen(width, height, how);
  if (!t) return t.error();
  return attach(std::move(*t));
}

Result<void> RenderSystem::attach(std::unique_ptr<RenderTarget> target) {
  gpu_.reset();
  target_ = std::move(target);
  glErrors_ = 0;
  // Detaching ends here as a success, with the GPU objects and the target both gone.
  if (!target_) return {};
  screenSizeChanged();
  // A failure at any step of the set-up drops the target too, so a target is never left attached
  // with half-built GPU objects.
  if (auto r = createGpu(); !r) {
    gpu_.reset();
    target_.reset();
    return r;
  }
  Log::log("renderer: " + target_->rendererName() + ", " + std::to_string(target_->width()) + " x " +
           std::to_string(target_->height()) + ", MSAA " + std::to_string(target_->samples()));
  return {};
}

// Stops at the first part that fails and leaves what was built so far in gpu_ for attach() to
// release.
Result<void> RenderSystem::createGpu() {
  gpu_ = std::make_unique<Gpu>(stats_);
  if (auto r = gpu_->meshes.init(); !r) return r;
  if (auto r = gpu_->streams.init(); !r) return r;
  if (auto r = gpu_->sky.build("sky", shaders::kSkyVertex, shaders::kSkyFragment); !r) return r;
  glGenVertexArrays(1, &gpu_->emptyVao);
  checkGlError("set-up");
  return {};
}

void RenderSystem::screenSizeChanged() {
  // The target is the screen: cameras and canvases lay out for its size.
  engine_->subsystem<CameraSystem>().setScreenSize(target_->width(), target_->height());
  engine_->subsystem<UISystem>().setScreenSize(target_->width(), target_->height());
}

void RenderSystem::present() {
  if (target_) target_->present(gl::kMinFrameSeconds);
}

PixelImage RenderSystem::readPixels() const { return target_ ? target_->readPixels() : PixelImage{}; }

Result<void> RenderSystem::saveScreenshot(const std::string& path) const {
  if (!target_) return makeError("screenshot " + path + ": there is no render target (run with --offscreen)");
  return target_->saveScreenshot(path);
}

// Blends bottom to horizon below the horizon line and horizon to top above it, with a smoothstep
// in each part. With the horizon at 0.5, y = 0.625 gives t = 0.25 and a weight of 0.0625 * 2.5 =
// 0.156 towards the top colour. At y = 0.5 the lower blend reaches weight 1, which is the horizon
// colour exactly.
Color RenderSystem::skyColorAt(float y) const {
  const RenderSettings& s = settings_;
  auto smooth = [](float a, float b, float x) {
    float t = clamp01((x - a) / (b - a));
    return t * t * (3 - 2 * t);
  };
  if (y > s.horizon) return Color::lerp(s.skyHorizon, s.skyTop, smooth(s.horizon, 1, y));
  return Color::lerp(s.skyBottom, s.skyHorizon, smooth(0, s.horizon, y));
}

void RenderSystem::render() {
  if (target_ && drawEveryFrame_) drawFrame();
}

void RenderSystem::checkGlError(const char* where) {
  // glGetError returns one pending flag per call, so the loop runs until none is left. Each is
  // counted, but only the first of each code is logged.
  for (GLenum e = glGetError(); e != GL_NO_ERROR; e = glGetError()) {
    ++glErrors_;
    if (gpu_ && gpu_->seenErrors.insert(e).second)
      Log::error("OpenGL error " + std::to_string(e) + " during " + where);
  }
}

FrameView RenderSystem::frameView(Camera* cam) const {
  FrameView view;
  view.width = target_->width();
  view.height = target_->height();
  if (cam) {
    // Whole pixels inside the camera's rect, so a letterboxed view never bleeds into its bars.
    ScreenRect r = cam->pixelRect();
    // The left and bottom edges round up and the right and top edges round down. An x of 10.2 with
    // width 100.5 covers pixels 11 to 110, so the width is 99. The 0.001 tolerance absorbs float
    // error: 100.0004 stays 100 instead of becoming 101. A width or height below one pixel is
    // raised to 1.
    view.x = int(std::ceil(r.x - 1e-3f));
    view.y = int(std::ceil(r.y - 1e-3f));
    view.width = std::max(1, int(std::floor(r.x + r.width + 1e-3f)) - view.x);
    view.height = std::max(1, int(std::floor(r.y + r.height + 1e-3f)) - view.y);
    view.viewProj = cam->viewProjectionMatrix();
    view.cameraPosition = cam->node().position();
    view.cameraForward = cam->node().forward();
  }
  // The settings are the fallback light, replaced as a whole when the first DirectionalLight found
  // is active and enabled.
  view.lightDirection = settings_.lightDirection.normalized();
  view.lightColor = settings_.lightColor;
  view.shadowStrength = settings_.shadowStrength;
  if (DirectionalLight* light = engine_->findFirst<DirectionalLight>();
      light && light->isActiveAndEnabled()) {
    view.lightDirection = light->node().forward();
    view.lightColor = light->color * light->intensity;
    view.shadowStrength = light->shadowStrength;
  }
  return view;
}

void RenderSystem::drawSky() {
  GlState& gl = gpu_->gl;
  GlProgram& sky = gpu_->sky;
  gl.useProgram(sky.id());
  // The sky neither tests nor writes depth, so whatever is drawn later covers it; it must
  // therefore come before the world.
  gl.depth(false, false);
  gl.blend(Blend::Off);
  gl.cull(Cull::Off);
  gl.stencil(GlState::Stencil::Off);
  const RenderSettings& s = settings_;
  glUniform3f(sky.uniform("uSkyTop"), s.skyTop.r, s.skyTop.g, s.skyTop.b);
  glUniform3f(sky.uniform("uSkyHorizon"), s.skyHorizon.r, s.skyHorizon.g, s.skyHorizon.b);
  glUniform3f(sky.uniform("uSkyBottom"), s.skyBottom.r, s.skyBottom.g, s.skyBottom.b);
  glUniform1f(sky.uniform("uHorizon"), s.horizon);
  gl.bindVertexArray(gpu_->emptyVao);
  // Three vertices without any buffer: the vertex shader has to place them itself.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  gl.countDraw(1);
}

void RenderSystem::drawWorld(const Camera& cam, const FrameView& view) {
  GlState& gl = gpu_->gl;
  // Opaque meshes come first so that the blended ones have finished colour and depth behind them.
  gpu_->meshes.opaque(gl, view, settings_);
  gpu_->meshes.outlines(gl, view);
  gpu_->meshes.transparent(gl, view, settings_);
  StreamPass& sp = gpu_->streams;
  StreamView sv{view.cameraPosition, cam.node().rotation()};
  // All appenders fill the same stream between begin() and flush(), and the flush draws them with
  // the camera's matrix.
  sp.begin();
  appendLines(*engine_, sp, sv);
  appendTrails(*engine_, sp, sv);
  appendParticles(*engine_, sp, sv, stats_);
  gpu_->ui.appendWorldTexts(*engine_, sp, settings_);
  appendDebugLines(*engine_, sp, stats_);
  sp.flush(gl, view.viewProj);
}

void RenderSystem::drawFrame() {
  if (!target_ || !gpu_) return;
  // Cleared before the size check, so a frame skipped for an empty target reports zeros.
  stats_ = {};
  // Must precede frameView(), because the camera's pixel rect depends on the screen size set here.
  if (target_->refreshSize()) screenSizeChanged();
  if (target_->width() <= 0 || target_->height() <= 0) return;
  GlState& gl = gpu_->gl;
  // RenderTarget makes its GL calls directly, outside this wrapper, so each frame starts by
  // resetting it.
  gl.reset();

  Camera* cam = Camera::main(*engine_);
  FrameView view = frameView(cam);
  if (cam) {
    updateRopeTubes(*engine_);
    gpu_->meshes.gather(*engine_, view);
  }
  target_->beginFrame();
  GLint fbo = 0;
  // beginFrame() chooses between the multisampled and the plain framebuffer; the shadow pass gets
  // the name of the one bound, as it draws before the frame's own passes.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &fbo);
  if (cam) gpu_->meshes.shadows(gl, view, settings_, unsigned(fbo));

  glDepthFunc(GL_LEQUAL);
  glFrontFace(GL_CW);  // meshes wind clockwise seen from outside in the left-handed world
  // glClear obeys the write masks, so depth, colour and stencil writes must be on before it.
  gl.depth(true, true);
  gl.colorWrite(true);
  glStencilMask(0xFF);
  glClearColor(0, 0, 0, 1);
  glClearStencil(0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

  // The world fills the camera's viewport; the bars outside it keep the black of the clear.
  glViewport(view.x, view.y, view.width, view.height);
  drawSky();

  if (cam) drawWorld(*cam, view);
  glViewport(0, 0, target_->width(), target_->height());
  // One unit is one pixel with the origin at the bottom left: in a 540 x 960 target, x = 270 is
  // the middle. Depths from -10000 to 10000 fit.
  Matrix4 screen = orthographic({0, 0, -10000}, {float(target_->width()), float(target_->height()), 10000});
  gpu_->ui.drawCanvases(*engine_, gpu_->streams, gl, screen, view.viewProj, settings_);
  stats_.meshRenderers = gpu_->meshes.rendererCount();
  gl.bindVertexArray(0);
  target_->endFrame();
  // Only the first frames are checked, since glGetError can stall the driver. The count runs on
  // across targets.
  if (framesDrawn_++ < gl::kErrorCheckedFrames) checkGlError("a frame");
}

}  // namespace ra
