// Level load: the largest level of the build list (by file size) loaded while the start-up scene
// runs, as the game does. The first load in the process is cold (its templates not yet read); the
// loads after it, in fresh sessions, show what a template read once per run leaves.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"

namespace {

using namespace ra;

double threadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

/// Milliseconds to load the largest level in a fresh session, or a negative value on failure.
double loadLargestMs(std::string& name) {
  auto folder = std::filesystem::temp_directory_path() / "ropearm-bench-level-load";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  RunOptions o;
  o.savePath = folder.string();
  o.quiet = true;
  double ms = -1;
  {
    GameSession s(o);
    if (!s.start()) return -1;
    SceneManager& scenes = s.engine().subsystem<SceneManager>();
    int largest = -1;
    std::uintmax_t largestSize = 0;
    for (int i = 1; i < scenes.sceneCount(); ++i) {
      const std::string& path = scenes.scenePath(i);
      if (path.find("level") == std::string::npos) continue;
      std::error_code ec;
      auto size = std::filesystem::file_size(std::filesystem::path(RA_ASSETS_DIR) / path, ec);
      if (!ec && size > largestSize) {
        largestSize = size;
        largest = i;
      }
    }
    if (largest < 0) return -1;
    name = scenes.scenePath(largest);
    double t0 = threadSeconds();
    bool loaded = bool(scenes.loadSceneNow(largest));
    if (loaded) ms = (threadSeconds() - t0) * 1e3;
  }
  std::filesystem::remove_all(folder);
  return ms;
}

void BM_LevelLoadLargest(benchmark::State& state) {
  std::string name;
  double cold = 0;
  std::vector<double> warm;
  for (auto _ : state) {
    cold = loadLargestMs(name);
    for (int i = 0; i < 7; ++i) warm.push_back(loadLargestMs(name));
  }
  if (cold < 0 || warm.empty() || warm.front() < 0) {
    state.SkipWithError("the largest level did not load");
    return;
  }
  state.SetLabel(name);
  bench::report("level.load.largestCold", cold, "ms", 5, "lower");
  bench::report("level.load.largestAgain", bench::repeated(warm), "ms", 5, "lower");
}
BENCHMARK(BM_LevelLoadLargest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
