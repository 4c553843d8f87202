/*
 * Creates an OpenGL context through SDL or EGL, and draws, resolves, shows and reads back frames
 * in framebuffers of its own. Both opening functions create a context, then run finishSetup(),
 * which checks it and builds the framebuffers. A frame runs from beginFrame() to endFrame(), which
 * leaves the picture in the resolve framebuffer that present() and readPixels() take it from. For
 * windows, refreshSize() rebuilds the framebuffers when the letterboxed size changes, so it
 * belongs between frames.
 */
#include "platform/render/RenderTarget.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstring>

#include "platform/core/Log.h"
#include "platform/render/Gl.h"
#include "platform/render/RenderContext.h"

namespace ra {

// Gives an empty rectangle when any argument is zero or negative, as with a minimised window.
PixelRect letterbox(int outerWidth, int outerHeight, int aspectWidth, int aspectHeight) {
  if (outerWidth <= 0 || outerHeight <= 0 || aspectWidth <= 0 || aspectHeight <= 0) return {};
  // Integer cross-multiplication keeps an exact fit exact (540 x 960 at 9:16 has no bars).
  int64_t w = outerWidth, h = outerHeight;
  // An area wider than the aspect loses width, otherwise height. For 1920 x 1080 at 9:16, 30720 >
  // 9720, so w = 1080 * 9 / 16 = 607 and x = (1920 - 607) / 2 = 656. The 64-bit products cannot
  // overflow.
  if (w * aspectHeight > h * aspectWidth)
    w = h * aspectWidth / aspectHeight;
  else
    h = w * aspectHeight / aspectWidth;
  // Integer division can give 0 in a very thin area; one pixel keeps the rectangle drawable.
  w = std::max<int64_t>(w, 1);
  h = std::max<int64_t>(h, 1);
  return {int((outerWidth - w) / 2), int((outerHeight - h) / 2), int(w), int(h)};
}

// GL objects go before the context, and the context before its window. An EGL context is a member,
// so it is released after this body and still exists for the deletes above. The checks let a
// target whose set-up stopped halfway be destroyed too.
RenderTarget::~RenderTarget() {
  destroyFramebuffers();
  if (vao_) glDeleteVertexArrays(1, &vao_);
  if (sdlContext_) SDL_GL_DeleteContext(sdlContext_);
  if (window_) SDL_DestroyWindow(window_);
  if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Result<std::unique_ptr<RenderTarget>> RenderTarget::openWindow(int width, int height,
                                                               const std::string& title) {
  if (width <= 0 || height <= 0) return makeError("window size must be positive");
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->aspectW_ = width;
  t->aspectH_ = height;
  if (auto r = t->createSdlContext(false, width, height, title); !r) return r.error();
  if (auto r = t->finishSetup(width, height); !r) return r.error();
  // On a high-DPI screen the drawable has more pixels than the window has points, so the
  // framebuffers are fitted to it and the viewport is set before the first frame.
  t->refreshSize();
  return t;
}

Result<std::unique_ptr<RenderTarget>> RenderTarget::openOffscreen(int width, int height, Offscreen how) {
  if (width <= 0 || height <= 0) return makeError("offscreen size must be positive");
  std::string why;
  if (how != Offscreen::Egl) {
    // This attempt is destroyed at the end of the block, so a failed SDL context and its video
    // subsystem are gone before EGL is tried.
    std::unique_ptr<RenderTarget> t(new RenderTarget());
    t->offscreen_ = true;
    auto r = t->createSdlContext(true, width, height, "ropearm");
    if (r) r = t->finishSetup(width, height);
    if (r) return t;
    why = r.error().message;
    if (how == Offscreen::Sdl) return r.error();
  }
  std::unique_ptr<RenderTarget> t(new RenderTarget());
  t->offscreen_ = true;
  auto r = t->createEglContext();
  if (r) r = t->finishSetup(width, height);
  // When both ways fail in Auto mode, the message joins the two reasons.
  if (!r) return makeError(why.empty() ? r.error().message : why + "; " + r.error().message);
  return t;
}

Result<void> RenderTarget::createSdlContext(bool offscreen, int width, int height, const std::string& title) {
  // SDL picks its video driver during initialisation, so the hint has to be set before it.
  if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return makeError(std::string("cannot start SDL video: ") + SDL_GetError());
  // Recorded at once, so that a failure further down still makes the destructor balance the
  // initialisation.
  ownsVideo_ = true;
  // If SDL video was already running, initialising again only adds a reference and keeps the old
  // driver, whatever the hint says.
  if (offscreen && std::strcmp(SDL_GetCurrentVideoDriver(), "offscreen") != 0)
    return makeError("SDL's offscreen video driver is not available");
  // Multisampling is done in our own framebuffer, so the window's surface needs none.
  setGlAttributes(0);
  Uint32 flags =
      SDL_WINDOW_OPENGL | (offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  window_ =
      SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) return makeError(std::string("cannot open a window: ") + SDL_GetError());
  sdlContext_ = SDL_GL_CreateContext(window_);
  if (!sdlContext_)
    return makeError(std::string("cannot create an OpenGL 3.3 core context: ") + SDL_GetError());
  // -1 asks for adaptive vsync, which swaps late frames at once; where it is refused, plain vsync
  // is tried. If that fails too, present() still paces the frames.
  if (!offscreen && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
  return {};
}

Result<void> RenderTarget::createEglContext() {
  auto context = makeEglContext();
  if (!context) return context.error();
  egl_ = std::move(*context);
  return {};
}

Result<void> RenderTarget::finishSetup(int width, int height) {
  if (auto r = checkContext(); !r) return r;
  rendererName_ = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  GLint maxSamples = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
  // At most 4 samples. A limit of 0 or 1 gives no smoothing, so it becomes 0, which means no
  // multisampled framebuffer is made.
  samples_ = std::min(4, int(maxSamples));
  if (samples_ < 2) samples_ = 0;
  glGenVertexArrays(1, &vao_);  // a core context draws nothing without a bound vertex array
  glBindVertexArray(vao_);
  return createFramebuffers(width, height);
}

Result<void> RenderTarget::createFramebuffers(int width, int height) {
  // The old framebuffers go first, so this serves both the first set-up and each resize.
  destroyFramebuffers();
  width_ = width;
  height_ = height;
  auto renderbuffer = [&](GLenum format, int samples) {
    GLuint rb = 0;
    glGenRenderbuffers(1, &rb);
    glBindRenderbuffer(GL_RENDERBUFFER, rb);
    // Attachments of one framebuffer must agree in sample count, so colour and depth are created
    // with the same number.
    if (samples > 0)
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
      glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    return rb;
  };
  glGenFramebuffers(1, &resolveFbo_);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo_);
  resolveColor_ = renderbuffer(GL_RGBA8, 0);
  resolveDepth_ = renderbuffer(GL_DEPTH24_STENCIL8, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor_);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, resolveDepth_);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    return makeError("cannot create the frame's framebuffer");
  if (samples_ > 0) {
    glGenFramebuffers(1, &msaaFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_);
    msaaColor_ = renderbuffer(GL_RGBA8, samples_);
    msaaDepth_ = renderbuffer(GL_DEPTH24_STENCIL8, samples_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaaColor_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, msaaDepth_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      // Drawing unsmoothed beats not drawing at all.
      Log::warning("multisampled framebuffer unavailable; drawing without anti-aliasing");
      // With msaaFbo_ at 0, beginFrame() draws straight into the resolve framebuffer and
      // endFrame() has nothing to do. The two renderbuffers stay until destroyFramebuffers().
      glDeleteFramebuffers(1, &msaaFbo_);
      msaaFbo_ = 0;
      samples_ = 0;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return {};
}

void RenderTarget::destroyFramebuffers() {
  GLuint fbos[] = {msaaFbo_, resolveFbo_};
  GLuint rbs[] = {msaaColor_, msaaDepth_, resolveColor_, resolveDepth_};
  // GL ignores zero names in these arrays, so a missing multisampled set is harmless. The checks
  // avoid GL calls when nothing was created, for instance when no context came up. resolveColor_
  // can stand for all four because it is made first.
  if (resolveFbo_ || msaaFbo_) glDeleteFramebuffers(2, fbos);
  if (resolveColor_) glDeleteRenderbuffers(4, rbs);
  msaaFbo_ = msaaColor_ = msaaDepth_ = resolveFbo_ = resolveColor_ = resolveDepth_ = 0;
}

bool RenderTarget::refreshSize() {
  if (offscreen_ || !window_) {
    viewport_ = {0, 0, width_, height_};
    return false;
  }
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  viewport_ = letterbox(dw, dh, aspectW_, aspectH_);
  // The viewport is stored even when the size is unchanged: widening a 540 x 960 window to 800 x
  // 960 only moves the picture to x = 130, and no framebuffer is rebuilt.
  if (viewport_.width == width_ && viewport_.height == height_) return false;
  // The framebuffers keep their last size, so drawing and reading back still work.
  if (viewport_.width <= 0 || viewport_.height <= 0) return false;  // minimised
  if (auto r = createFramebuffers(viewport_.width, viewport_.height); !r) Log::error(r.error().message);
  return true;
}

void RenderTarget::beginFrame() {
  glBindFramebuffer(GL_FRAMEBUFFER, msaaFbo_ ? msaaFbo_ : resolveFbo_);
  glViewport(0, 0, width_, height_);
}

void RenderTarget::endFrame() {
  if (!msaaFbo_) return;
  glBindFramebuffer(GL_READ_FRAMEBUFFER, msaaFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo_);
  // A multisampled source allows no scaling, so both rectangles are the same. Only colour is
  // resolved; depth and stencil are not needed after the frame.
  glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::present(double minFrameSeconds) {
  if (offscreen_ || !window_) return;
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  // The scissor test would limit both the clear and the blit, leaving old pixels in the bars.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  const PixelRect& v = viewport_;
  // Reads the resolved picture, since this copy may scale: the framebuffer and the viewport can
  // differ in size.
  glBlitFramebuffer(0, 0, width_, height_, v.x, v.y, v.x + v.width, v.y + v.height, GL_COLOR_BUFFER_BIT,
                    GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  SDL_GL_SwapWindow(window_);
  // The cap holds when vsync is off or unavailable, so a window never spins a core.
  uint64_t freq = SDL_GetPerformanceFrequency();
  // At 1/120 s and 1,000,000,000 ticks per second this is 8,333,333 ticks. If 5,000,000 have
  // passed, the remaining 3,333,333 become a delay of 3 ms, rounded down to whole milliseconds.
  // The first call has no earlier time to compare with and does not wait.
  uint64_t minTicks = uint64_t(minFrameSeconds * double(freq));
  uint64_t now = SDL_GetPerformanceCounter();
  if (lastPresent_ && now - lastPresent_ < minTicks)
    SDL_Delay(Uint32((minTicks - (now - lastPresent_)) * 1000 / freq));
  // Taken after the delay, so the next interval is measured from the end of this one.
  lastPresent_ = SDL_GetPerformanceCounter();
}

PixelImage RenderTarget::readPixels() const {
  PixelImage img;
  img.width = width_;
  img.height = height_;
  img.rgba.resize(size_t(width_) * size_t(height_) * 4);
  std::vector<uint8_t> rows(img.rgba.size());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo_);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // GL rows run bottom up; pictures are stored top down.
  size_t stride = size_t(width_) * 4;
  // With a height of 960, GL row 0 becomes picture row 959 and row 959 becomes row 0.
  for (int y = 0; y < height_; ++y)
    std::memcpy(&img.rgba[size_t(height_ - 1 - y) * stride], &rows[size_t(y) * stride], stride);
  return img;
}

Result<void> RenderTarget::saveScreenshot(const std::string& path) const {
  return readPixels().savePng(path);
}

}  // namespace ra
