// Options of `ropearm run` and `ropearm play`, parsed strictly: a bad option is an error that
// names it, never a silent default. The options live in one table (RunOptions.cpp) that both the
// parser and the help text read, so a new option is one entry.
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
  /// A scene file given to --scene instead of a build index (a file system path).
  std::string sceneFile;
  std::string inputFile;
  std::optional<int> frames;
  std::optional<double> seconds;
  float fps = 60;
  int screenWidth = 1080, screenHeight = 1920;
  uint64_t seed = 0;
  std::string savePath;
  std::string logFile;
  std::string dumpFile;
  /// The session's input written as an input script that replays it (--record-input).
  std::string recordInputFile;
  /// The run's mixed sound as a WAV file (offscreen runs).
  std::string audioOutFile;
  std::string platform = "linux";
  /// The asset folder (--assets); empty: $RA_ASSETS or the built-in one.
  std::string assetsDir;
  bool autoplay = false;
  bool quiet = false;
  /// The developer overlay (console, scene stepping) shown from the start.
  bool debug = false;
  /// The pointer display follows the pointer and shows presses (always on with --record and --shots).
  bool showPointer = false;
  /// Log lines on stdout even where `play` keeps them off (its offscreen fallback).
  bool verbose = false;
  bool help = false;
  std::string screenshot;
  std::optional<double> screenshotAt;
  std::string recordDir;
  /// One picture of each level, a few seconds in (the offscreen fallback of `play`).
  std::string shotsDir;
  int recordEvery = 10;
  /// The options the command line gave, by name: a recorded session's settings fill in the rest.
  std::vector<std::string> given;
  bool gave(const std::string& name) const;
};

/// Parses the words after "run" (or "play", which picks the mode itself: a window, or offscreen).
Result<RunOptions> parseRunOptions(const std::vector<std::string>& args, bool play = false);

/// The option lines of the help text, one per option of the table.
std::string runOptionsHelp();

/// Frames a run of `seconds` at `fps` lasts.
int64_t framesFor(double seconds, double fps);

}  // namespace ra
