#include "flow/GameManager.h"

#include <vector>

#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/store/StoreSystem.h"

namespace ra {

Ref<GameManager> GameManager::GameManagerInstance;
StaticEvent GameManager::onGameStartedEvent;
StaticEvent GameManager::onGameEnded;

namespace {
const char* const kCurrentIndex = "CurrentIndex";
const char* const kHighestIndex = "HighestIndex";
const char* const kGameCompleted = "GameCompleted";
const char* const kPlayerLevel = "PlayerLevel";
}  // namespace

void GameManager::onCreate() {
  ui = node().getComponentInChildren<LevelUI>(true);
  GameManager* live = GameManagerInstance.get();
  if (live && live != this) {
    // The first game manager survives; the copy a newly loaded scene brings goes with its screen.
    duplicate_ = true;
    node().destroy();
    return;
  }
  GameManagerInstance = this;
  node().keepAcrossLoads();
}

void GameManager::onEnable() {
  if (duplicate_) return;
  loaded_ = EventConnection(engine().subsystem<SceneManager>().sceneLoaded, [this] { sceneLoaded(); });
}

void GameManager::onDisable() { loaded_.disconnect(); }

void GameManager::sceneLoaded() {
  StoreSystem& store = engine().subsystem<StoreSystem>();
  GameFinished = false;
  // One commit: stored apart, a kill between them could leave CurrentIndex above HighestIndex, or
  // a pass completed while its last level is still the current one.
  const int current = engine().subsystem<SceneManager>().activeSceneIndex();
  std::vector<StoreWrite> writes{StoreWrite::set(kCurrentIndex, current)};
  if (current >= store.getInt(kHighestIndex, 1)) writes.push_back(StoreWrite::set(kHighestIndex, current));
  if (passCompleted_) writes.push_back(StoreWrite::set(kGameCompleted, 1));
  if (store.commit(writes)) passCompleted_ = false;
  CurrentLevel = store.getInt(kCurrentIndex);
  HighestLevel = store.getInt(kHighestIndex, 1);
  int shown = store.getInt(kGameCompleted, 0) == 1 ? CurrentLevel + HighestLevel : CurrentLevel;
  LevelUI* screen = ui.get();
  if (!screen) {
    Log::error("GameManager on \"" + node().name + "\" has no LevelUI on its node or below");
    return;
  }
  screen->displayLevel = shown;
  screen->GameStarted();
}

int GameManager::LevelScore() const { return engine().subsystem<StoreSystem>().getInt(kPlayerLevel, 0); }

void GameManager::SetStartGame(bool start) {
  if (!GameStarted && start) onGameStartedEvent.raise();
  GameStarted = start;
  if (forVibrate) engine().subsystem<Device>().vibrate();
}

void GameManager::LoadNextLevel() {
  int next = CurrentLevel + 1;
  if (next > LastLevelIndex) {
    passCompleted_ = true;  // stored by the load, in one commit with the index it stores
    next = 2;
  }
  engine().subsystem<SceneManager>().loadScene(next);
}

void GameManager::RestartLevel() { engine().subsystem<SceneManager>().loadScene(CurrentLevel); }

void GameManager::GameEnded() {
  GameFinished = true;
  onGameEnded.raise();
}

}  // namespace ra
