// Object pool cost: 1,000 spawns and 1,000 returns of pooled instances in one frame, the load of
// a burst of particle effects, coins and texts all at once.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/pool/ObjectPool.h"


namespace ra {
namespace {

using Clock = std::chrono::steady_clock;

/// A component with enable/disable hooks, as pooled effects have.
struct PooledProbe : Component {
  int enables = 0;
  void onEnable() override { ++enables; }
  void onDisable() override { --enables; }
};

PoolTemplate benchTemplate() {
  return {"bench", [](Engine& e, Node& stage) {
            Node& n = e.createNode("Effect", &stage);
            n.addComponent<PooledProbe>();
            n.createChild("Visual");
            return &n;
          }};
}

void BM_PoolSpawnReturn1000(benchmark::State& state) {
  Engine engine;
  ObjectPool& pool = engine.subsystem<ObjectPool>();
  PoolTemplate tpl = benchTemplate();
  std::vector<Node*> out(1000);
  // Warm: every instance exists before timing, as after the first burst of a level.
  for (auto& n : out) n = pool.spawn(tpl, {}, Quaternion::identity());
  for (Node* n : out) pool.despawn(*n);
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (int i = 0; i < 1000; ++i) out[size_t(i)] = pool.spawn(tpl, {float(i), 0, 0}, Quaternion::identity());
    for (Node* n : out) pool.despawn(*n);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    engine.frame(1 / 60.0f);  // lets the engine compact its live list between frames
  }
  bench::Repeated r = bench::repeatedBlocks(ms);
  bench::report("pool.spawnAndReturn.perFrame1000", r, "ms", 0.5, "lower");
  state.counters["ms_per_frame"] = r.median;
}
BENCHMARK(BM_PoolSpawnReturn1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ra
