// Scenes by build index: the ordered list in scenes/build.json, the active scene, and loading by
// index. A requested load happens at the end of the frame: the new scene is built in staging first,
// so a scene that fails to load (or an index outside the list) leaves the current one running.
// Nodes kept across loads survive; everything else of the old scene is destroyed.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Result.h"
#include "platform/core/Subsystem.h"

namespace ra {

class Engine;

class SceneManager : public Subsystem {
 public:
  explicit SceneManager(Engine& engine);
  int order() const override { return serviceOrder(ServiceSlot::LoadScenes); }

  /// Number of scenes in the build list (0 when build.json is missing or wrong; logged once).
  int sceneCount();
  /// Path of a scene in the build list, relative to the asset root.
  const std::string& scenePath(int buildIndex);
  /// Loads a scene at the end of this frame (the last request of a frame wins).
  void loadScene(int buildIndex);
  /// Loads now (start-up, tests). An index outside the list or a broken file is refused with error
  /// log lines and the current scene stays.
  Result<void> loadSceneNow(int buildIndex);
  /// Build index of a scene file (an asset name), appending it to this run's build list when the
  /// list does not hold it: a designer plays a scene before adding it to the game.
  int addScene(const std::string& path);
  /// Reads the active scene again from disk (caches dropped, the build list read again); a scene
  /// that fails to load leaves the running one. `beforeCommit`, when given, runs once the scene is
  /// built and before it replaces the running one: where kept nodes the scene rebuilds go, so a
  /// failed load keeps them too.
  Result<void> reloadActiveScene(const std::function<void()>& beforeCommit = {});
  /// The error of the last requested (end-of-frame) load of a listed scene that failed, until the
  /// next one succeeds; an index outside the list is refused with its log line and leaves this as it was.
  const std::optional<Error>& failedLoad() const { return failedLoad_; }

  /// Build index of the active scene; -1 before the first load.
  int activeSceneIndex() const { return activeIndex_; }
  const std::string& activeSceneName() const { return activeName_; }

  /// Raised after a new scene's components got onCreate/onEnable.
  StaticEvent sceneLoaded;
  /// Listener with the new scene's build index; returns an id for removeLoadedListener.
  int addLoadedListener(std::function<void(int buildIndex)> listener);
  void removeLoadedListener(int id);

  void frameEnd() override;

 private:
  bool readBuildList();
  Result<void> load(int buildIndex, const std::function<void()>& beforeCommit);
  Engine& engine_;
  std::optional<std::vector<std::string>> buildList_;
  std::vector<std::string> added_;  // scenes appended by addScene, kept when the list is read again
  std::optional<Error> failedLoad_;
  std::optional<int> pending_;
  int activeIndex_ = -1;
  std::string activeName_;
  std::vector<std::pair<int, std::function<void(int)>>> listeners_;
  int nextListener_ = 1;
};

}  // namespace ra
