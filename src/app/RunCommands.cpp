// `ropearm run` and `ropearm play`: a session driven at a fixed frame time (headless or offscreen),
// or in real time in a window.
#include <SDL.h>
#include <stdlib.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <iomanip>
#include <vector>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "app/AutoplayBot.h"
#include "app/ErrorBanner.h"
#include "app/FrameCapture.h"
#include "app/GameSession.h"
#include "app/SceneReload.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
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

// The log file is written as the run goes; once a write to it failed (a full disk) the run ends
// with that error instead of finishing without a log.
std::optional<Error> logFailure() {
  if (const auto& e = Log::fileError()) return Error{"--log " + e->message};
  return std::nullopt;
}

// F5: the designer edited a file; the store stays, the game manager is built again with the scene.
void reload(Engine& engine, ErrorBanner& banner) {
  SceneManager& scenes = engine.subsystem<SceneManager>();
  Log::log("reloading scene " + std::to_string(scenes.activeSceneIndex()) + " from disk");
  auto r = reloadSceneFromDisk(engine);
  banner.show(r ? std::string() : r.error().message);
}

// The window plays in real time: each frame lasts as long as it took, a pause (minimised or
// unfocused) stops the game clock, and resuming starts again from a normal frame.
int runWindow(const RunOptions& options, GameSession& session) {
  Engine& engine = session.engine();
  RenderSystem& render = engine.subsystem<RenderSystem>();
  auto source = std::make_unique<WindowInputSource>(render.target()->window());
  WindowInputSource& window = *source;
  engine.subsystem<InputSystem>().addSource(std::move(source));
  // A failed load (the next level's data, an F5 after a bad edit) shows over the running scene.
  session.keepRunningOnFailedLoad();
  ErrorBanner banner(engine);
  AudioSystem& audio = engine.subsystem<AudioSystem>();
  if (auto r = audio.openDevice(); !r) Log::log(r.error().message + "; the game runs silent");
  std::optional<Error> shown;
  using Clock = std::chrono::steady_clock;
  auto last = Clock::now();
  while (!window.quitRequested() && !session.finished()) {
    auto now = Clock::now();
    float dt = std::chrono::duration<float>(now - last).count();
    last = now;
    audio.setPaused(window.paused());
    if (window.paused()) {
      window.pump(engine.subsystem<InputSystem>().input(), engine.time().unscaledTime);
      SDL_Delay(50);
      continue;
    }
    if (window.takeResumed()) dt = 1.0f / options.fps;
    PixelRect vp = render.target()->viewport();
    window.setViewport(vp.x, vp.y, vp.width, vp.height);
    engine.subsystem<InputSystem>().input().setScreenSize(render.target()->width(), render.target()->height());
    session.frame(dt);
    // F1 shows the debug lines (casts, boxes) that components draw.
    if (engine.subsystem<InputSystem>().input().keyDown("f1")) engine.subsystem<DebugLines>().toggleVisible();
    if (engine.subsystem<InputSystem>().input().keyDown("f5")) reload(engine, banner);
    if (const auto& failed = session.failedLoad(); failed && (!shown || shown->message != failed->message))
      banner.show(failed->message);
    shown = session.failedLoad();
    render.present();
    if (auto e = logFailure()) return fail(*e);
  }
  return 0;
}

int runFixed(GameSession& session, FrameCapture* capture) {
  while (!session.finished()) {
    session.frame();
    if (auto e = logFailure()) return fail(*e);
    if (capture)
      if (auto r = capture->afterFrame(session); !r) return fail(r.error());
  }
  if (const auto& failed = session.failedLoad())
    return fail({"a scene failed to load during the run:\n" + failed->message});
  if (auto gaveUp = session.botGaveUp()) return fail(*gaveUp);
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
  return runStarted(session, options);
}

int runStarted(GameSession& session, const RunOptions& options) {
  if (auto r = session.start(); !r) {
    if (!session.badArgument()) return fail(r.error());
    std::cerr << "ropearm: " << r.error().message << "\n";
    return 2;
  }
  int status = 0;
  if (options.mode == RunOptions::Mode::Window) {
    if (!hasDisplay())
      return fail({"no window could be opened: there is no display (DISPLAY and WAYLAND_DISPLAY name "
                   "none that works); use --offscreen for pictures"});
    RenderSystem& render = session.engine().subsystem<RenderSystem>();
    if (auto r = render.openWindow(540, 960); !r) return fail({"no window could be opened: " + r.error().message});
    status = runWindow(options, session);
  } else if (options.mode == RunOptions::Mode::Offscreen) {
    FrameCapture capture(options);
    if (auto r = capture.start(session); !r) return fail(r.error());
    status = runFixed(session, &capture);
  } else {
    status = runFixed(session, nullptr);
  }
  // A failed run's input is the one worth replaying: it is written whatever the outcome.
  if (auto r = session.writeInputRecording(); !r) {
    int recordStatus = fail(r.error());
    if (status == 0) status = recordStatus;
  }
  if (status != 0) return status;
  if (auto r = session.writeDump(); !r) return fail(r.error());
  if (auto e = logFailure()) return fail(*e);
  return 0;
}

namespace {

// Runs of digits compare as numbers, so level-2.png comes before level-10.png.
bool naturalLess(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    if (std::isdigit(static_cast<unsigned char>(a[i])) && std::isdigit(static_cast<unsigned char>(b[j]))) {
      size_t ei = a.find_first_not_of("0123456789", i), ej = b.find_first_not_of("0123456789", j);
      std::string_view na = std::string_view(a).substr(i, ei == std::string::npos ? std::string::npos : ei - i);
      std::string_view nb = std::string_view(b).substr(j, ej == std::string::npos ? std::string::npos : ej - j);
      na.remove_prefix(std::min(na.find_first_not_of('0'), na.size()));
      nb.remove_prefix(std::min(nb.find_first_not_of('0'), nb.size()));
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      i = ei == std::string::npos ? a.size() : ei;
      j = ej == std::string::npos ? b.size() : ej;
      continue;
    }
    if (a[i] != b[j]) return a[i] < b[j];
    ++i, ++j;
  }
  return a.size() - i < b.size() - j;
}

// What an offscreen `play` leaves behind, in a few lines instead of the log.
void printPlaySummary(GameSession& session, const RunOptions& options, int status,
                      std::filesystem::file_time_type started) {
  namespace fs = std::filesystem;
  SceneManager& scenes = session.engine().subsystem<SceneManager>();
  std::string cleared;
  for (int i = 1; i < scenes.sceneCount(); ++i)
    if (session.bot() && session.bot()->hasCleared(i)) cleared += (cleared.empty() ? "" : ", ") + std::to_string(i);
  std::cout << "ropearm play: " << (cleared.empty() ? "no level cleared" : "cleared levels " + cleared) << " in "
            << static_cast<int>(session.engine().time().unscaledTime) << " s of game time"
            << (status == 0 ? "" : " (the run failed, see above)") << "\n";
  // The bot's time per level: a level it takes far longer on than its neighbours stands out.
  for (int i = 1; session.bot() && i < scenes.sceneCount(); ++i)
    if (auto t = session.bot()->clearTime(i))
      std::cout << "  level " << i << " (" << scenes.scenePath(i) << ") cleared in " << std::fixed
                << std::setprecision(1) << *t << " s, " << session.bot()->attempts(i) << " attempts\n";
  std::error_code ec;
  std::vector<std::string> pictures;
  for (const auto& entry : fs::directory_iterator(options.shotsDir, ec))
    if (entry.path().extension() == ".png" && entry.last_write_time(ec) >= started)  // this run's only
      pictures.push_back(fs::absolute(entry.path(), ec).string());
  std::sort(pictures.begin(), pictures.end(), naturalLess);
  for (const auto& p : pictures) std::cout << "  picture " << p << "\n";
  std::cout << "  log " << fs::absolute(options.logFile, ec).string() << "\n";
}

}  // namespace

int playGame(RunOptions options) {
  // A window where there is a display; elsewhere the bot plays offscreen and leaves a picture of
  // every level behind.
  if (hasDisplay()) {
    options.mode = RunOptions::Mode::Window;
    if (!options.frames && !options.seconds) options.seconds = 24 * 3600.0;
    return runSession(options);
  }
  std::cout << "ropearm play: no display; the built-in bot plays offscreen and writes a screenshot per level\n";
  options.mode = RunOptions::Mode::Offscreen;
  options.autoplay = true;
  if (options.shotsDir.empty()) options.shotsDir = "build/screenshots";
  if (options.screenWidth == 1080 && options.screenHeight == 1920) {
    options.screenWidth = 540;
    options.screenHeight = 960;
  }
  // The engine's log chatter goes to a file; the console gets the summary (--verbose: both).
  if (!options.verbose) options.quiet = true;
  if (options.logFile.empty()) options.logFile = (std::filesystem::path(options.shotsDir) / "play.log").string();
  std::error_code ec;
  std::filesystem::create_directories(options.shotsDir, ec);
  // Unless --save names one, the bot plays on a fresh save of its own: a launch resumes at the
  // stored level, and this run pictures every level and leaves the player's save alone.
  std::optional<std::filesystem::path> scratchSave;
  if (options.savePath.empty()) {
    std::string pattern = (std::filesystem::temp_directory_path(ec) / "ropearm-play-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) options.savePath = (scratchSave = pattern)->string();
  }
  const auto started = std::filesystem::file_time_type::clock::now();
  int status = 1;
  {
    GameSession session(options);
    status = runStarted(session, options);
    printPlaySummary(session, options, status, started);
  }
  if (scratchSave) std::filesystem::remove_all(*scratchSave, ec);
  return status;
}

}  // namespace ra
