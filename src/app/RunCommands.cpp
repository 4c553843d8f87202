// `ropearm run` and `ropearm play`: a session driven at a fixed frame time (headless or offscreen),
// or in real time in a window.
#include <SDL.h>

#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/FrameCapture.h"
#include "app/GameSession.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/WindowInputSource.h"
#include "platform/render/DebugLines.h"
#include "platform/render/RenderSystem.h"

namespace ra {
namespace {

int fail(const Error& e) {
  std::cerr << "ropearm: " << e.message << "\n";
  return 1;
}

// The window plays in real time: each frame lasts as long as it took, a pause (minimised or
// unfocused) stops the game clock, and resuming starts again from a normal frame.
int runWindow(const RunOptions& options, GameSession& session) {
  Engine& engine = session.engine();
  RenderSystem& render = engine.subsystem<RenderSystem>();
  auto source = std::make_unique<WindowInputSource>(render.target()->window());
  WindowInputSource& window = *source;
  engine.subsystem<InputSystem>().addSource(std::move(source));
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!window.quitRequested() && !session.finished()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    if (window.paused()) {
      window.pump(InputSystem::of(engine), engine.time().unscaledTime);
      SDL_Delay(50);
      continue;
    }
    if (window.takeResumed()) dt = 1.0f / options.fps;
    PixelRect vp = render.target()->viewport();
    window.setViewport(vp.x, vp.y, vp.width, vp.height);
    InputSystem::of(engine).setScreenSize(render.target()->width(), render.target()->height());
    session.frame(dt);
    // F1 shows the debug lines (casts, boxes) that components draw.
    if (InputSystem::of(engine).keyDown("f1")) engine.subsystem<DebugLines>().toggleVisible();
    render.present();
  }
  return 0;
}

int runFixed(GameSession& session, FrameCapture* capture) {
  while (!session.finished()) {
    session.frame();
    if (capture)
      if (auto r = capture->afterFrame(session); !r) return fail(r.error());
  }
  if (capture)
    if (auto r = capture->finish(session); !r) return fail(r.error());
  return 0;
}

// SDL falls back to drivers that open nothing visible (offscreen, dummy) when there is no desktop;
// only a real window system counts as a display.
bool hasDisplay() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return driver == "x11" || driver == "wayland" || driver == "windows" || driver == "cocoa";
}

}  // namespace

int runSession(const RunOptions& options) {
  GameSession session(options);
  if (auto r = session.start(); !r) return fail(r.error());
  int status = 0;
  if (options.mode == RunOptions::Mode::Window) {
    RenderSystem& render = session.engine().subsystem<RenderSystem>();
    if (auto r = render.openWindow(540, 960); !r) return fail(r.error());
    status = runWindow(options, session);
  } else if (options.mode == RunOptions::Mode::Offscreen) {
    FrameCapture capture(options);
    if (auto r = capture.start(session); !r) return fail(r.error());
    status = runFixed(session, &capture);
  } else {
    status = runFixed(session, nullptr);
  }
  if (status != 0) return status;
  if (auto r = session.writeDump(); !r) return fail(r.error());
  return 0;
}

int playGame(RunOptions options) {
  // A window where there is a display; elsewhere the bot plays offscreen and leaves a picture of
  // every level behind.
  bool display = hasDisplay();
  if (display) {
    options.mode = RunOptions::Mode::Window;
    if (!options.frames && !options.seconds) options.seconds = 24 * 3600.0;
    return runSession(options);
  }
  std::cout << "ropearm: no display; the built-in bot plays offscreen and writes a screenshot per level\n";
  options.mode = RunOptions::Mode::Offscreen;
  options.autoplay = true;
  if (options.shotsDir.empty()) options.shotsDir = "build/screenshots";
  if (options.screenWidth == 1080 && options.screenHeight == 1920) {
    options.screenWidth = 540;
    options.screenHeight = 960;
  }
  return runSession(options);
}

}  // namespace ra
