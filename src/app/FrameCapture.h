// Pictures of an offscreen run: one screenshot at a time or at the end, every Nth frame into a
// folder, and one picture of each level a few seconds after it loads. Frames are drawn only when
// one of these wants a picture, since drawing in software is the slowest part of a run.
#pragma once
#include <string>

#include "app/RunOptions.h"
#include "platform/core/Result.h"

namespace ra {

class GameSession;

class FrameCapture {
 public:
  explicit FrameCapture(const RunOptions& options) : options_(options) {}
  /// Opens the offscreen target and hooks scene loads; call after the session started.
  Result<void> start(GameSession& session);
  /// After each frame: draws and writes whatever is due.
  Result<void> afterFrame(GameSession& session);
  /// At the end of the run: the screenshot without --at.
  Result<void> finish(GameSession& session);

 private:
  Result<void> shoot(GameSession& session, const std::string& path);

  const RunOptions& options_;
  bool shotTaken_ = false;
  int levelIndex_ = -1;
  double levelLoadedAt_ = 0;
  bool levelShot_ = true;
};

}  // namespace ra
