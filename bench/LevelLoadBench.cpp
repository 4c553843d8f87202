// Level load: the largest level of the build list (by file size) loaded while the start-up scene
// runs, as the game does. Cold: the asset caches emptied first, so every file of the level and its
// templates is read and parsed; again: the same level loaded once more, its files read already.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneManager.h"
#include "support/TempFolder.h"

namespace {

using namespace ra;

using bench::threadSeconds;

struct LoadTimes {
  double cold = -1, again = -1;
};

/// Milliseconds to load the largest level in a fresh session, cold and again.
LoadTimes loadLargestMs(std::string& name) {
  const test::TempFolder temp("ropearm-bench-level-load");
  const std::filesystem::path& folder = temp.path();
  RunOptions o;
  o.savePath = folder.string();
  o.quiet = true;
  LoadTimes ms;
  {
    GameSession s(o);
    if (!s.start()) return ms;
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
    if (largest < 0) return ms;
    name = scenes.scenePath(largest);
    AssetDatabase::instance().clearCaches();
    for (double* into : {&ms.cold, &ms.again}) {
      double t0 = threadSeconds();
      if (!scenes.loadSceneNow(largest)) return {};
      *into = (threadSeconds() - t0) * 1e3;
    }
  }
  return ms;
}

void BM_LevelLoadLargest(benchmark::State& state) {
  std::string name;
  std::vector<double> cold, again;
  for (auto _ : state)
    for (int i = 0; i < 7; ++i) {
      LoadTimes t = loadLargestMs(name);
      if (t.cold < 0 || t.again < 0) {
        state.SkipWithError("the largest level did not load");
        return;
      }
      cold.push_back(t.cold);
      again.push_back(t.again);
    }
  state.SetLabel(name);
  bench::report("level.load.largestCold", bench::repeated(cold), "ms", 5, "lower");
  bench::report("level.load.largestAgain", bench::repeated(again), "ms", 5, "lower");
}
BENCHMARK(BM_LevelLoadLargest)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
