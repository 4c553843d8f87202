#include "app/web/PageState.h"

#include <emscripten.h>

#include <nlohmann/json.hpp>

#include "app/GameSession.h"
#include "flow/LevelUI.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/store/StoreSystem.h"

namespace ra {

namespace {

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

PageState::~PageState() { Log::removeListener(logListener_); }

void PageState::publish(const std::string& key, const std::string& json) {
  setPageField(key.c_str(), json.c_str());
}

void PageState::afterFrame(GameSession& session) {
  Engine& engine = session.engine();
  const int scene = engine.subsystem<SceneManager>().activeSceneIndex();
  if (std::string s = std::to_string(scene); s != scene_) publish("scene", scene_ = s);
  if (levelCompleteShown() && clearedScene_ != scene) {
    clearedScene_ = scene;
    cleared_.push_back(scene);
    publish("levelsCleared", nlohmann::json(cleared_).dump());
  }
  nlohmann::json store = nlohmann::json::object();
  for (const auto& [key, value] : engine.subsystem<StoreSystem>().store().list()) store[key] = value;
  if (std::string s = store.dump(); s != store_) publish("store", store_ = s);
  if (errors_.size() != errorsShown_) {
    errorsShown_ = errors_.size();
    publish("errors", nlohmann::json(errors_).dump());
  }
  if (!ready_) publish("ready", "true"), ready_ = true;
}

void PageState::finish() { publish("finished", "true"); }

void PageState::fail(const std::string& message) {
  Log::error(message);
  publish("errors", nlohmann::json(errors_).dump());
  publish("fatal", nlohmann::json(message).dump());
}

}  // namespace ra
