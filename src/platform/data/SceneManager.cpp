#include "platform/data/SceneManager.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeBuilder.h"

namespace ra {

namespace {
const char* const kBuildList = "scenes/build.json";

void logLines(const std::string& text) {
  // The <= lets the part after the last newline through: "a\nb" (3 characters) logs "a" from 0 and
  // "b" from 2, then stops at 4. An empty text still gives one empty line.
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    Log::error(text.substr(start, end - start));
    start = end + 1;
  }
}
}  // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

// Returns false just on the call that meets the error; later calls find the cached empty list and
// return true. buildList_ holds a value after either result, so callers can use it unchecked.
bool SceneManager::readBuildList() {
  if (buildList_) return true;
  LoadContext ctx(kBuildList);
  auto json = AssetDatabase::instance().readJson(kBuildList, ctx);
  std::vector<std::string> scenes;
  if (json) {
    if (!json->is_object() || !json->contains("scenes") || json->size() != 1) {
      ctx.fail("expected {\"scenes\": [\"scenes/startup.json\", ...]}");
    } else {
      PointerScope at(ctx, "scenes");
      FieldCodec<std::vector<std::string>>::read((*json)["scenes"], scenes, ctx);
    }
  }
  if (!ctx.ok()) {
    logLines(ctx.errorText());
    buildList_.emplace();  // logged once; an empty list refuses every index
    return false;
  }
  buildList_ = std::move(scenes);
  for (const auto& extra : added_)
    if (std::find(buildList_->begin(), buildList_->end(), extra) == buildList_->end()) buildList_->push_back(extra);
  return true;
}

int SceneManager::sceneCount() {
  readBuildList();
  return int(buildList_->size());
}

const std::string& SceneManager::scenePath(int buildIndex) {
  readBuildList();
  assert(buildIndex >= 0 && buildIndex < int(buildList_->size()));
  return (*buildList_)[size_t(buildIndex)];
}

void SceneManager::loadScene(int buildIndex) { pending_ = buildIndex; }

void SceneManager::frameEnd() {
  if (!pending_) return;
  int index = *pending_;
  pending_.reset();
  bool listed = index >= 0 && index < sceneCount();
  auto r = loadSceneNow(index);
  // A step past either end of the list is refused (logged) and the scene kept: the run goes on.
  // A listed scene that fails is kept so that a run can end on it (a headless run would otherwise
  // go on retrying silently).
  if (r)
    failedLoad_.reset();
  else if (listed)
    failedLoad_ = r.error();
}

int SceneManager::addScene(const std::string& path) {
  readBuildList();
  auto it = std::find(buildList_->begin(), buildList_->end(), path);
  if (it != buildList_->end()) return int(it - buildList_->begin());
  added_.push_back(path);
  buildList_->push_back(path);
  return int(buildList_->size()) - 1;
}

Result<void> SceneManager::reloadActiveScene(const std::function<void()>& beforeCommit) {
  if (activeIndex_ < 0) return makeError("no scene is loaded");
  AssetDatabase::instance().clearCaches();
  // A build list broken by the edit keeps the one the run had, so the loop can go on.
  auto previous = std::move(buildList_);
  buildList_.reset();
  if (!readBuildList()) {
    buildList_ = std::move(previous);
    return makeError(std::string(kBuildList) + " cannot be read again; the run keeps its build list");
  }
  return load(activeIndex_, beforeCommit);
}

Result<void> SceneManager::loadSceneNow(int buildIndex) { return load(buildIndex, {}); }

Result<void> SceneManager::load(int buildIndex, const std::function<void()>& beforeCommit) {
  int count = sceneCount();
  if (buildIndex < 0 || buildIndex >= count) {
    std::string line = "Scene with build index " + std::to_string(buildIndex) +
                       " couldn't be loaded: the build list has " + std::to_string(count) + " scenes";
    Log::error(line);
    return makeError(line);
  }
  // Build the new scene before touching the old one: a broken file leaves the current scene.
  auto staged = SceneLoader(engine_).stageScene(scenePath(buildIndex));
  if (!staged) {
    logLines(staged.error().message);
    return staged.error();
  }
  Log::log("scene " + std::to_string(buildIndex) + " loads: " + scenePath(buildIndex));
  if (beforeCommit) beforeCommit();
  engine_.unloadScene();
  staged->commit();
  activeIndex_ = buildIndex;
  activeName_ = staged->name();
  sceneLoaded.raise();
  auto listeners = listeners_;  // a listener may add or remove listeners
  for (auto& [id, fn] : listeners)
    if (std::any_of(listeners_.begin(), listeners_.end(), [id = id](auto& l) { return l.first == id; }))
      fn(buildIndex);
  return {};
}

int SceneManager::addLoadedListener(std::function<void(int)> listener) {
  listeners_.emplace_back(nextListener_, std::move(listener));
  return nextListener_++;
}

void SceneManager::removeLoadedListener(int id) {
  std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

}  // namespace ra
