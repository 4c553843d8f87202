// Effects in a shipped level: after the first bursts have warmed the pool, a burst of hit and death
// effects (particles, floating texts, the praise on the canvas) makes no new scene nodes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "BenchReport.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

size_t nodeCount(Engine& engine) {
  size_t n = 0;
  auto walk = [&](auto& self, Node& node) -> void {
    ++n;
    for (int i = 0; i < node.childCount(); ++i) self(self, *node.child(i));
  };
  for (Node* r : engine.sceneRoots()) walk(walk, *r);
  for (Node* r : engine.keptRoots()) walk(walk, *r);
  return n;
}

/// Plays every enemy's hit and death players once, then lets their effects run out.
void burst(GameSession& session) {
  Engine& engine = session.engine();
  for (FeedbackPlayer* p : engine.findAll<FeedbackPlayer>())
    if (p->node().name == "HitFB" || p->node().name == "DeathFB") p->Play(p->node().position(), 1);
  double until = engine.time().time + 2.0;
  while (engine.time().time < until) session.frame();
}

void BM_EffectsWarmBurst(benchmark::State& state) {
  const test::TempFolder temp("ropearm-bench-effects");
  const std::filesystem::path& save = temp.path();
  RunOptions o;
  o.scene = 5;
  o.seconds = 1e6;
  o.savePath = save.string();
  o.quiet = true;
  GameSession session(o);
  if (!session.start()) {
    state.SkipWithError("the level did not load");
    return;
  }
  session.frame();
  // Warm-up: the first bursts make what a burst needs; a figure without them would say nothing.
  auto fresh = int64_t(nodeCount(session.engine()));
  for (int i = 0; i < 3; ++i) burst(session);
  int64_t warming = int64_t(nodeCount(session.engine())) - fresh;
  if (warming <= 0) {
    state.SkipWithError("the bursts made no effect nodes at all");
    return;
  }
  state.counters["nodes_made_warming_up"] = double(warming);
  int64_t made = 0, bursts = 0;
  for (auto _ : state) {
    auto before = int64_t(nodeCount(session.engine()));
    burst(session);
    made += std::max<int64_t>(0, int64_t(nodeCount(session.engine())) - before);
    ++bursts;
  }
  double perBurst = bursts > 0 ? double(made) / double(bursts) : 0;
  bench::report("effects.warmBurst.newNodes", perBurst, "nodes", 0, "lower");
  state.counters["new_nodes_per_burst"] = perBurst;
}
BENCHMARK(BM_EffectsWarmBurst)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ra
