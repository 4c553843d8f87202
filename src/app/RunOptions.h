// Options of `ropearm run` and `ropearm play`, parsed strictly: a bad option is an error that
// names it, never a silent default.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

struct RunOptions {
  enum class Mode { Headless, Offscreen, Window };
  Mode mode = Mode::Headless;
  int scene = 0;
  std::string inputFile;
  std::optional<int> frames;
  std::optional<double> seconds;
  float fps = 60;
  int screenWidth = 1080, screenHeight = 1920;
  uint64_t seed = 0;
  std::string savePath;
  std::string logFile;
  std::string dumpFile;
  std::string platform = "linux";
  bool autoplay = false;
  bool quiet = false;
  /// The developer overlay (console, scene stepping) shown from the start.
  bool debug = false;
  /// The pointer display follows the pointer and shows presses (always on with --record and --shots).
  bool showPointer = false;
  std::string screenshot;
  std::optional<double> screenshotAt;
  std::string recordDir;
  /// One picture of each level, a few seconds in (the offscreen fallback of `play`).
  std::string shotsDir;
  int recordEvery = 10;
};

/// Parses the words after "run" (or "play").
Result<RunOptions> parseRunOptions(const std::vector<std::string>& args);

}  // namespace ra
