// Renderer cost: CPU time to build and submit one offscreen frame of a level-sized scene (10
// capsule characters, a rope arm, a particle burst and a HUD), and the frame's draw calls,
// triangles and state changes. Submission only: the software rasteriser's work is not waited for.
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"
#include "support/SampleScene.h"

namespace ra {
namespace {

void figure(const char* name, double value, const char* unit, double target) {
  bench::report(name, value, unit, target, "lower");
}

using bench::threadSeconds;

void BM_RenderLevelFrame(benchmark::State& state) {
  Engine engine;
  auto& render = engine.subsystem<RenderSystem>();
  if (auto r = render.openOffscreen(540, 960); !r) {
    state.SkipWithError(r.error().message.c_str());
    return;
  }
  SampleScene scene = buildSampleScene(engine, 10);
  addSampleEffects(engine, scene);
  addSampleHud(engine);
  for (int i = 0; i < 10; ++i) engine.frame(1.0f / 60);  // shaders compiled, buffers sized
  std::vector<double> wallMs, cpuMs;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    double c0 = threadSeconds();
    render.drawFrame();
    cpuMs.push_back((threadSeconds() - c0) * 1000.0);
    wallMs.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
  }
  const RenderStats& s = render.stats();
  // The calling thread's CPU time: scene walk, batching and GL submission (with a software GL
  // this includes its vertex processing); the wall time also waits for the rasteriser.
  bench::report("render.level.frameCpu", bench::repeatedBlocks(cpuMs), "ms", 16.7, "lower");
  bench::report("render.level.frameWall", bench::repeatedBlocks(wallMs), "ms", 33.0, "lower");
  figure("render.level.drawCalls", s.drawCalls, "calls", 150);
  figure("render.level.triangles", s.triangles, "triangles", 200000);
  figure("render.level.stateChanges", s.stateChanges, "changes", 300);
  state.counters["drawCalls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
}
BENCHMARK(BM_RenderLevelFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ra
