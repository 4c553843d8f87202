// What the page shows of the game to its scripts and tests: `window.ropearm` with ready, finished,
// scene, levelsCleared, errors, store, enemies (where the living ones are on the page) and fatal
// (the message a start that failed shows).
#pragma once
#include <string>
#include <vector>

namespace ra {

class GameSession;

class PageState {
 public:
  PageState();
  ~PageState();
  PageState(const PageState&) = delete;
  PageState& operator=(const PageState&) = delete;

  /// After each drawn frame: the scene, the levels cleared so far and the store, when changed.
  void afterFrame(GameSession& session);
  /// The run given a length has ended.
  void finish();
  /// The game cannot start: the message goes on the page and into errors.
  void fail(const std::string& message);

 private:
  void publish(const std::string& key, const std::string& json);

  int logListener_ = -1;
  bool ready_ = false;
  int clearedScene_ = -1;
  std::vector<int> cleared_;
  std::string scene_, levels_, store_, enemies_;
  size_t errorsShown_ = 0;
  std::vector<std::string> errors_;
};

}  // namespace ra
