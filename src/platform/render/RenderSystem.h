// The renderer: a subsystem that draws the scene at the render moment of each frame into its
// target (a window or an offscreen surface). Without a target it draws nothing and touches no GL,
// so headless runs may create it freely. Order of a frame: shadow map, sky, opaque meshes,
// outlines, lines and trails, transparent meshes and particles, world texts, debug lines, then the
// canvases in sort order over everything.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"
#include "platform/render/PixelImage.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderStats.h"
#include "platform/render/RenderTarget.h"

namespace ra {

class Engine;
class Camera;
struct FrameView;

class RenderSystem final : public Subsystem {
 public:
  explicit RenderSystem(Engine& engine);
  ~RenderSystem() override;

  /// Draws after every other subsystem's render work.
  int order() const override { return serviceOrder(ServiceSlot::Render); }

  // ---- Target ----
  /// Opens a window and draws into it from now on (see RenderTarget::openWindow).
  Result<void> openWindow(int width, int height, const std::string& title = "ropearm");
  /// Opens an offscreen surface and draws into it from now on.
  Result<void> openOffscreen(int width, int height,
                             RenderTarget::Offscreen how = RenderTarget::Offscreen::Auto);
  /// Takes ownership of an opened target; null detaches (GPU resources are released first).
  Result<void> attach(std::unique_ptr<RenderTarget> target);
  RenderTarget* target() const { return target_.get(); }
  bool hasTarget() const { return target_ != nullptr; }
  /// Shows the last frame in the window (nothing offscreen).
  void present();
  /// The last frame drawn.
  PixelImage readPixels() const;
  Result<void> saveScreenshot(const std::string& path) const;

  // ---- Look and statistics ----
  RenderSettings& settings() { return settings_; }
  const RenderSettings& settings() const { return settings_; }
  /// Sky colour the background shows at a viewport height (0 bottom, 1 top), before any drawing.
  Color skyColorAt(float viewportY) const;
  /// Counts of the last frame drawn.
  const RenderStats& stats() const { return stats_; }
  /// OpenGL errors seen since the target was attached (each logged once when first seen).
  int glErrorCount() const { return glErrors_; }

  /// Off: frames are drawn only through drawFrame() (offscreen runs that capture a few frames).
  void setDrawEveryFrame(bool on) { drawEveryFrame_ = on; }

  void render() override;
  /// Draws a frame now (what render() does when there is a target); for tests and screenshots.
  void drawFrame();

 private:
  struct Gpu;
  Result<void> createGpu();
  void checkGlError(const char* where);
  void screenSizeChanged();
  /// The camera, light and screen of this frame (no camera: a view that draws only the sky).
  FrameView frameView(Camera* cam) const;
  void drawSky();
  /// Meshes, outlines, lines, trails, particles, world texts and debug lines.
  void drawWorld(const Camera& cam, const FrameView& view);

  Engine* engine_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<Gpu> gpu_;
  RenderSettings settings_;
  RenderStats stats_;
  int glErrors_ = 0;
  int64_t framesDrawn_ = 0;
  bool drawEveryFrame_ = true;
};

}  // namespace ra
