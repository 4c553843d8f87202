// One run of the game: an engine with every platform service set up from the project settings and
// the run options, the start scene loaded, and frames of a fixed length. Headless runs, offscreen
// runs, the window and the tests all go through it.
#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/RunOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Result.h"

namespace ra {

class AutoplayBot;
class InputRecorder;
class InputScript;

class GameSession {
 public:
  explicit GameSession(RunOptions options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  /// Sets up services and loads the start scene; an error names what is wrong.
  Result<void> start();
  /// The error of a failed start is a bad argument (exit status 2), not bad data.
  bool badArgument() const { return badArgument_; }
  /// Runs one frame of 1/fps seconds (or the recorded session's step of this frame).
  void frame();
  /// Runs one frame of the given unscaled length (the window's real frame time).
  void frame(float seconds);
  /// True once the requested frames or seconds have run, or (unless the window keeps going) a
  /// requested scene load failed.
  bool finished() const;
  /// An autoplay run without a length that ran out of time before clearing its last level.
  std::optional<Error> botGaveUp() const;
  /// The error of the last requested scene load that failed (the next level's data, say).
  const std::optional<Error>& failedLoad() const;
  /// The window shows a failed load and keeps the current scene running instead of ending.
  void keepRunningOnFailedLoad() { stopOnFailedLoad_ = false; }
  /// Writes the world dump to the --dump file (when given).
  Result<void> writeDump() const;
  /// Writes the input received so far as a replayable script to the --record-input file (when
  /// given); a failed run's too, which is when it is wanted most.
  Result<void> writeInputRecording() const;

  Engine& engine() { return *engine_; }
  const RunOptions& options() const { return options_; }
  int framesRun() const { return frames_; }
  /// The autoplay bot when --autoplay installed one (owned by the input system), else null.
  AutoplayBot* bot() const { return bot_; }

 private:
  int goalLevel() const;
  Result<void> applyProjectSettings();
  Result<void> openStore();
  Result<void> loadInputScript();
  Result<void> setUpInput();

  RunOptions options_;
  std::unique_ptr<Engine> engine_;
  int frames_ = 0;
  int frameLimit_ = 0;
  AutoplayBot* bot_ = nullptr;
  bool untilCleared_ = false;
  bool stopOnFailedLoad_ = true;
  bool badArgument_ = false;
  bool sceneFromScript_ = false;  // the start scene is a recorded session's
  int sceneFileIndex_ = -1;  // build index of a --scene FILE beyond the tutorial
  std::unique_ptr<InputScript> script_;  // --input, until the input system takes it
  std::vector<float> steps_;             // a recorded session's frame time steps, replayed
  std::unique_ptr<InputRecorder> recorder_;
  std::map<std::string, int> storeAtStart_;                  // what a recording replays on
  std::optional<std::map<std::string, int>> recordedStore_;  // the replayed session's
};

/// `ropearm run`: a session from start to finish; returns the exit status.
int runSession(const RunOptions& options);
/// Starts a constructed session and runs it to the end in its options' mode; the exit status.
int runStarted(GameSession& session, const RunOptions& options);
/// `ropearm play`: a window when there is a display, else an offscreen autoplay run.
int playGame(RunOptions options);

}  // namespace ra
