// Where frames are drawn: a desktop window or an offscreen surface, each with an OpenGL 3.3 core
// context. Frames are drawn into a multisampled framebuffer of the game's screen size, resolved,
// then shown letterboxed in the window (9:16 kept) or read back for screenshots.
#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "platform/core/Result.h"
#include "platform/render/PixelImage.h"

struct SDL_Window;

namespace ra {

struct EglContext;
struct EglContextDeleter {
  void operator()(EglContext* context) const;
};

/// A rectangle in pixels, origin bottom left.
struct PixelRect {
  int x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const PixelRect&) const = default;
};

/// The largest rectangle of aspect width:height centred in an outer area of the given size.
PixelRect letterbox(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight);

class RenderTarget {
 public:
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  /// A resizable, high-DPI window of width x height points showing the game letterboxed at the
  /// same aspect. The error says why no window could be opened (no display, no GL 3.3).
  static Result<std::unique_ptr<RenderTarget>> openWindow(int width, int height,
                                                          const std::string& title = "ropearm");
  /// Which context an offscreen target uses: Auto tries SDL's offscreen driver, then EGL.
  enum class Offscreen { Auto, Sdl, Egl };
  /// An offscreen surface of width x height pixels: SDL's offscreen driver (EGL underneath), else
  /// a surfaceless EGL context. Needs no display.
  static Result<std::unique_ptr<RenderTarget>> openOffscreen(int width, int height,
                                                             Offscreen how = Offscreen::Auto);

  bool isWindow() const { return window_ != nullptr && !offscreen_; }
  /// The window, for the window input source; nullptr offscreen.
  SDL_Window* window() const { return offscreen_ ? nullptr : window_; }
  /// The SDL window behind the target, hidden when offscreen; null for a bare EGL context.
  SDL_Window* sdlWindow() const { return window_; }

  /// The game's screen in pixels (the letterboxed part of the window's drawable).
  int width() const { return width_; }
  int height() const { return height_; }
  /// Where the game's screen sits in the window's drawable, in drawable pixels.
  PixelRect viewport() const { return viewport_; }
  /// MSAA samples in use (0 when multisampling is unavailable).
  int samples() const { return samples_; }
  /// GL_RENDERER string, for logs.
  const std::string& rendererName() const { return rendererName_; }

  /// Follows the window's drawable size; returns true when the game's screen size changed.
  bool refreshSize();
  /// Binds the multisampled framebuffer of the game's screen for drawing.
  void beginFrame();
  /// Resolves the multisampled frame into the readable one.
  void endFrame();
  /// Shows the last resolved frame in the window (black bars around it) and swaps; waits so that
  /// frames are at least minFrameSeconds apart when vsync does not. Offscreen it does nothing.
  void present(double minFrameSeconds = 1.0 / 120.0);
  /// The last resolved frame.
  PixelImage readPixels() const;
  /// readPixels() written as PNG.
  Result<void> saveScreenshot(const std::string& path) const;

 private:
  RenderTarget() = default;
  Result<void> createSdlContext(bool offscreen, int width, int height, const std::string& title);
  Result<void> createEglContext();
  Result<void> finishSetup(int width, int height);
  Result<void> createFramebuffers(int width, int height);
  void destroyFramebuffers();

  SDL_Window* window_ = nullptr;
  void* sdlContext_ = nullptr;
  bool offscreen_ = false;
  bool ownsVideo_ = false;
  std::unique_ptr<EglContext, EglContextDeleter> egl_;
  int width_ = 0, height_ = 0, samples_ = 0;
  PixelRect viewport_;
  int aspectW_ = 9, aspectH_ = 16;
  unsigned msaaFbo_ = 0, msaaColor_ = 0, msaaDepth_ = 0;
  unsigned resolveFbo_ = 0, resolveColor_ = 0, resolveDepth_ = 0, vao_ = 0;
  uint64_t lastPresent_ = 0;
  std::string rendererName_;
};

}  // namespace ra
