#include "flow/GameManager.h"

#include <vector>

#include "flow/LevelIndices.h"
#include "flow/LevelRoster.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"
#include "platform/services/Device.h"
#include "platform/store/StoreSystem.h"

namespace ra {

InstanceSlot<GameManager> GameManager::GameManagerInstance;
StaticEvent GameManager::onGameStartedEvent;
StaticEvent GameManager::onGameEnded;

namespace {
const char* const kCurrentIndex = GameManager::kCurrentIndexKey;
const char* const kHighestIndex = GameManager::kHighestIndexKey;
const char* const kGameCompleted = GameManager::kGameCompletedKey;
const char* const kPlayerLevel = GameManager::kPlayerLevelKey;
}  // namespace

void GameManager::onCreate() {
  ui = node().getComponentInChildren<LevelUI>(true);
  GameManager* live = GameManagerInstance.get(engine());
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
  // A rejected copy must not subscribe, or it would handle scene loads alongside the survivor.
  if (duplicate_) return;
  loaded_ = EventConnection(engine().subsystem<SceneManager>().sceneLoaded, [this] { sceneLoaded(); });
}

void GameManager::onDisable() { loaded_.disconnect(); }

void GameManager::sceneLoaded() {
  StoreSystem& store = engine().subsystem<StoreSystem>();
  GameFinished = false;
  const int index = engine().subsystem<SceneManager>().activeSceneIndex();
  // A launch resumes at the stored index, so only a level is stored: a playground, a scene file a
  // designer plays or a LastLevelIndex past the levels must not become the player's place. One
  // commit: stored apart, a kill between them could leave CurrentIndex above HighestIndex, or a
  // pass completed while its last level is still the current one.
  std::vector<StoreWrite> writes;
  if (isLevelScene(index)) {
    writes.push_back(StoreWrite::set(kCurrentIndex, index));
    if (index >= store.getInt(kHighestIndex, 1)) writes.push_back(StoreWrite::set(kHighestIndex, index));
  }
  if (passCompleted_) writes.push_back(StoreWrite::set(kGameCompleted, 1));
  if (writes.empty() || store.commit(writes)) passCompleted_ = false;
  CurrentLevel = index;
  HighestLevel = store.getInt(kHighestIndex, 1);
  bool completed = store.getInt(kGameCompleted, 0) == 1;
  int shown = completed ? completedLevelNumber(CurrentLevel, HighestLevel) : CurrentLevel;
  LevelUI* screen = ui.get();
  if (!screen) {
    Log::error("GameManager on \"" + node().name + "\" has no LevelUI on its node or below");
    return;
  }
  screen->displayLevel = shown;
  screen->GameStarted();
}

bool GameManager::isLevelScene(int buildIndex) const {
  return isPassIndex(buildIndex, LastLevelIndex, engine().subsystem<SceneManager>().sceneCount()) &&
         engine().findFirst<LevelRoster>(true) != nullptr;
}

int GameManager::LevelScore() const { return engine().subsystem<StoreSystem>().getInt(kPlayerLevel, 0); }

void GameManager::SetStartGame(bool start) {
  // Raised before the flag is stored, so listeners still read GameStarted as false.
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
