/*
 * Mirrors game state into a JavaScript object on the page, one JSON value per key. After a frame
 * it gathers the scene, cleared levels, store, enemy positions and logged errors, and compares
 * them with what was last sent, so the page is notified of changes and not of each frame. Errors
 * arrive separately through a log listener that lives as long as the object.
 */
#include "app/web/PageState.h"

#include <SDL2/SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "enemies/EnemyBrain.h"
#include "flow/LevelUI.h"
#include "platform/camera/Camera.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/StoreSystem.h"

namespace ra {

namespace {

// The text must be valid JSON, or JSON.parse throws. The field is set before ropearmChanged is
// called, so the callback can already read the new value.
EM_JS(void, setPageField, (const char* key, const char* json), {
  var state = window["ropearm"] || (window["ropearm"] = {});
  state[UTF8ToString(key)] = JSON.parse(UTF8ToString(json));
  if (window["ropearmChanged"]) window["ropearmChanged"](UTF8ToString(key));
});

// The completed panel's next-level button is up: the level in the scene was cleared.
bool levelCompleteShown() {
  LevelUI* ui = LevelUI::ui.get();
  return ui && ui->Button_NextLevel && ui->Button_NextLevel->activeInHierarchy();
}

// An inactive node ends the search of its whole subtree, while a dead or untagged enemy is skipped
// but its children are still visited.
void collectLiving(Node& n, std::vector<EnemyBrain*>& out) {
  if (!n.activeInHierarchy()) return;
  if (auto* b = n.getComponent<EnemyBrain>(); b && !b->isDead && n.tag == "Enemy") out.push_back(b);
  for (int i = 0; i < n.childCount(); ++i) collectLiving(*n.child(i), out);
}

// Where the living enemies' chests are on the page, in CSS pixels from the top left, so a test can
// touch one as a player would.
nlohmann::json enemiesOnPage(Engine& engine) {
  nlohmann::json points = nlohmann::json::array();
  RenderTarget* target = engine.subsystem<RenderSystem>().target();
  Camera* camera = Camera::main(engine);
  if (!target || !target->sdlWindow() || !camera) return points;
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_GetWindowSize(target->sdlWindow(), &ww, &wh);
  SDL_GL_GetDrawableSize(target->sdlWindow(), &dw, &dh);
  // Drawable pixels per CSS pixel, 2 on a double-density display. The max keeps a zero-width
  // window from dividing by zero.
  const float ratio = float(dw) / float(std::max(ww, 1));
  const PixelRect vp = target->viewport();
  std::vector<EnemyBrain*> living;
  for (Node* root : engine.sceneRoots()) collectLiving(*root, living);
  for (EnemyBrain* b : living) {
    Vector3 s = camera->worldToScreenPoint(b->node().position() + Vector3{0, 0.85f, 0});
    // A point behind the camera would still project to some place on the page.
    if (s.z <= 0) continue;
    // The y axis is flipped, as screen points count up from the bottom. With ratio 2, dh 1920,
    // vp.y 0 and s.y 480 the page y is (1920 - 480) / 2 = 720.
    points.push_back({{"x", (float(vp.x) + s.x) / ratio}, {"y", (float(dh) - float(vp.y) - s.y) / ratio}});
  }
  return points;
}

}  // namespace

PageState::PageState() {
  publish("ready", "false");
  publish("finished", "false");
  publish("errors", "[]");
  publish("levelsCleared", "[]");
  publish("store", "{}");
  logListener_ = Log::addListener([this](const std::string& message, const std::string&, LogKind kind) {
    if (kind == LogKind::Error || kind == LogKind::Exception || kind == LogKind::Assert)
      errors_.push_back(message);
  });
}

// The listener captured this object, so it must not outlive it.
PageState::~PageState() { Log::removeListener(logListener_); }

void PageState::publish(const std::string& key, const std::string& json) {
  setPageField(key.c_str(), json.c_str());
}

void PageState::afterFrame(GameSession& session) {
  Engine& engine = session.engine();
  const int scene = engine.subsystem<SceneManager>().activeSceneIndex();
  if (std::string s = std::to_string(scene); s != scene_) publish("scene", scene_ = s);
  // The panel stays up for many frames; remembering the scene records it once. Only the latest
  // cleared scene is remembered, so clearing 1, 2 and 1 again gives three entries.
  if (levelCompleteShown() && clearedScene_ != scene) {
    clearedScene_ = scene;
    cleared_.push_back(scene);
    publish("levelsCleared", nlohmann::json(cleared_).dump());
  }
  nlohmann::json store = nlohmann::json::object();
  // JSON objects keep their keys sorted, so equal contents give equal text whatever order the
  // store lists them in.
  for (const auto& [key, value] : engine.subsystem<StoreSystem>().store().list()) store[key] = value;
  if (std::string s = store.dump(); s != store_) publish("store", store_ = s);
  if (std::string s = enemiesOnPage(engine).dump(); s != enemies_) publish("enemies", enemies_ = s);
  // Errors are only ever added, so comparing counts is enough to spot a new one.
  if (errors_.size() != errorsShown_) {
    errorsShown_ = errors_.size();
    publish("errors", nlohmann::json(errors_).dump());
  }
  // Sent last, so a page that waits for ready finds the first frame's other fields filled in.
  if (!ready_) {
    ready_ = true;
    publish("ready", "true");
  }
}

void PageState::finish() { publish("finished", "true"); }

void PageState::fail(const std::string& message) {
  // Logging comes first because the listener adds the message to errors_, which is published next.
  Log::error(message);
  publish("errors", nlohmann::json(errors_).dump());
  publish("fatal", nlohmann::json(message).dump());
}

}  // namespace ra
