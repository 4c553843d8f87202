// The game in the browser: the page's address gives the run options, the canvas is the window and
// the browser calls one frame per display refresh. The same session, services and input path as
// the desktop window; only the loop differs, since a page must return to the browser every frame.
#include <SDL2/SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/ErrorBanner.h"
#include "app/GameSession.h"
#include "app/PageOptions.h"
#include "app/web/PageState.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/input/WindowInputSource.h"
#include "platform/render/DebugLines.h"
#include "platform/render/RenderSystem.h"

namespace ra {
namespace {

EM_JS(char*, pageQuery, (), { return stringToNewUTF8(location.search); });
EM_JS(int, pageWidth, (), { return document.documentElement.clientWidth; });
EM_JS(int, pageHeight, (), { return document.documentElement.clientHeight; });

struct WebGame {
  std::unique_ptr<PageState> page;
  std::unique_ptr<GameSession> session;
  WindowInputSource* window = nullptr;
  std::unique_ptr<ErrorBanner> banner;
  std::optional<Error> shown;
  double last = 0;
  int width = 0, height = 0;
};

WebGame* game = nullptr;

// The canvas fills the page; SDL sizes its pixels at the device's pixel ratio.
void followPageSize(WebGame& g) {
  const int w = pageWidth(), h = pageHeight();
  if (w == g.width && h == g.height) return;
  g.width = w;
  g.height = h;
  SDL_SetWindowSize(g.session->engine().subsystem<RenderSystem>().target()->sdlWindow(), w, h);
}

void endRun(WebGame& g) {
  emscripten_cancel_main_loop();
  if (const auto& failed = g.session->failedLoad())
    Log::error("a scene failed to load during the run:\n" + failed->message);
  if (auto gaveUp = g.session->botGaveUp()) Log::error(gaveUp->message);
  g.page->afterFrame(*g.session);
  g.page->finish();
}

void tick(void*) {
  WebGame& g = *game;
  Engine& engine = g.session->engine();
  RenderSystem& render = engine.subsystem<RenderSystem>();
  Input& input = engine.subsystem<InputSystem>().input();
  const double now = emscripten_get_now() / 1000.0;
  float dt = float(now - g.last);
  g.last = now;
  engine.subsystem<AudioSystem>().setPaused(g.window->paused());
  if (g.window->paused()) {  // a hidden tab: the game clock stops
    g.window->pump(input, engine.time().unscaledTime);
    return;
  }
  // The bot plays in frames of the run's fixed length, as natively, so its levels go the same way.
  const RunOptions& options = g.session->options();
  if (g.window->takeResumed() || options.autoplay) dt = 1.0f / options.fps;
  followPageSize(g);
  PixelRect vp = render.target()->viewport();
  g.window->setViewport(vp.x, vp.y, vp.width, vp.height);
  input.setScreenSize(render.target()->width(), render.target()->height());
  g.session->frame(dt);
  if (input.keyDown("f1")) engine.subsystem<DebugLines>().toggleVisible();
  if (const auto& failed = g.session->failedLoad();
      failed && (!g.shown || g.shown->message != failed->message))
    g.banner->show(failed->message);
  g.shown = g.session->failedLoad();
  render.present();
  g.page->afterFrame(*g.session);
  if (g.session->finished()) endRun(g);
}

int start() {
  game = new WebGame();  // lives as long as the page
  WebGame& g = *game;
  g.page = std::make_unique<PageState>();
  char* query = pageQuery();
  auto options = parsePageOptions(query);
  std::free(query);
  if (!options) {
    g.page->fail(options.error().message);
    return 2;
  }
  options->mode = RunOptions::Mode::Window;
  options->assetsDir = "/assets";
  options->savePath = "/save";
  if (!options->frames && !options->seconds && !options->autoplay) options->seconds = 24 * 3600.0;
  g.session = std::make_unique<GameSession>(*options);
  GameSession& session = *g.session;
  if (auto r = session.start(); !r) {
    g.page->fail(r.error().message);
    return 1;
  }
  RenderSystem& render = session.engine().subsystem<RenderSystem>();
  if (auto r = render.openWindow(540, 960); !r) {
    g.page->fail("no canvas to draw on: " + r.error().message);
    return 1;
  }
  auto source = std::make_unique<WindowInputSource>(render.target()->window());
  g.window = source.get();
  session.engine().subsystem<InputSystem>().addSource(std::move(source));
  session.keepRunningOnFailedLoad();
  g.banner = std::make_unique<ErrorBanner>(session.engine());
  // The browser lets sound start only after a touch; SDL resumes the audio context on the first.
  if (auto r = session.engine().subsystem<AudioSystem>().openDevice(); !r)
    Log::log(r.error().message + "; the game runs silent");
  g.last = emscripten_get_now() / 1000.0;
  emscripten_set_main_loop_arg(tick, nullptr, 0, false);
  return 0;
}

}  // namespace
}  // namespace ra

int main() { return ra::start(); }
