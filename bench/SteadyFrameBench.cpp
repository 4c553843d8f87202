// Heap allocations in a steady frame: the bot plays the largest level, level 15, from a fresh
// store; after a warm-up, every frame of 10 s of game time (its kills and the level's end screen
// included) is counted, up to the frame that would load another scene, and the worst frame is the
// figure. A frame of an engine of this kind allocates nothing: pools, reused buffers, inline storage.
#include <benchmark/benchmark.h>

#include <algorithm>

#include "AllocationCount.h"
#include "BenchReport.h"
#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "support/TempFolder.h"

namespace {

using namespace ra;

constexpr int kLevel = 15;
constexpr int kFps = 60;
constexpr int kWarmUpFrames = 2 * kFps;
constexpr int kCountedFrames = 10 * kFps;

struct SteadyRun {
  uint64_t worst = 0;
  int frames = 0, framesAllocating = 0;
  bool ok = false;
};

SteadyRun playLevel15() {
  const test::TempFolder folder("ropearm-bench-steady");
  RunOptions o;
  o.autoplay = true;
  o.seconds = 1000;
  o.savePath = folder.path().string();
  o.quiet = true;
  SteadyRun out;
  {
    GameSession s(o);
    if (!s.start()) return out;
    SceneManager& scenes = s.engine().subsystem<SceneManager>();
    for (int i = 0; i < 600 && scenes.activeSceneIndex() != 1; ++i) s.frame();
    scenes.loadScene(kLevel);
    for (int i = 0; i < kWarmUpFrames; ++i) s.frame();
    out.ok = scenes.activeSceneIndex() == kLevel;
    for (int i = 0; i < kCountedFrames && scenes.activeSceneIndex() == kLevel; ++i) {
      const uint64_t before = bench::allocationCount();
      s.frame();
      // A frame that began the next scene's load is a load, not a steady frame.
      if (scenes.activeSceneIndex() != kLevel) break;
      const uint64_t made = bench::allocationCount() - before;
      out.worst = std::max(out.worst, made);
      out.framesAllocating += made > 0;
      ++out.frames;
    }
  }
  return out;
}

void BM_Level15SteadyFrameAllocations(benchmark::State& state) {
  SteadyRun run;
  for (auto _ : state) run = playLevel15();
  if (!run.ok || run.frames == 0) {
    state.SkipWithError("level 15 did not play");
    return;
  }
  state.counters["frames"] = run.frames;
  state.counters["framesAllocating"] = run.framesAllocating;
  bench::report("level15.steadyFrame.allocations", double(run.worst), "allocations", 0, "lower");
}
BENCHMARK(BM_Level15SteadyFrameAllocations)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
