// How per-item costs grow with the number of items: empty per-frame component calls, running tweens
// and sequences waiting for the next frame, each at 1,000 and at 100,000. The per-item cost at both
// counts is reported and their ratio, named "growth"; a flat cost means the hot data stays
// contiguous however much of it there is. Each figure is a median over several samples.
#include <benchmark/benchmark.h>

#include <ctime>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"
#include "platform/tween/Tweens.h"

namespace ra {
namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 100000;
constexpr int kRepetitions = 21;

using bench::threadSeconds;

class EmptyCall : public Component {
 public:
  void onFrame() override {}
};

class NextFrameWaiter : public Component {
 public:
  void onEnable() override { startSequence(loop()); }

 private:
  Sequence loop() {
    for (;;) co_await NextFrame{};
  }
};

/// PerNode components a node: ten, as a level's nodes carry several, or a hundred, the dense case.
template <class C, int PerNode = 10>
void components(Engine& e, int count) {
  for (int n = 0; n < count / PerNode; ++n) {
    Node& node = e.createNode("N");
    for (int c = 0; c < PerNode; ++c) node.addComponent<C>();
  }
}

void tweens(Engine& e, int count) {
  Tweens& t = e.subsystem<Tweens>();
  Node& root = e.createNode("Root");
  for (int i = 0; i < count; ++i) {
    Node& n = root.createChild("T");
    Tween& tw = i % 2 ? t.moveLocal(n, {float(i % 50), 5, 0}, 1.5f) : t.scale(n, {2, 2, 2}, 0.7f);
    tw.setEase(Ease::OutQuad).setLoops(-1, LoopType::Yoyo);
  }
}

/// Nanoseconds per item of the frames of e holding count items, timed over at least 1 ms of
/// frames so that a small count is not lost in the clock's and the frame's fixed costs.
double sampleNs(Engine& e, int count) {
  int frames = 0;
  double t0 = threadSeconds(), t = t0;
  while (t - t0 < 1e-3 || frames == 0) {
    e.frame(1 / 60.0f);
    ++frames;
    t = threadSeconds();
  }
  return (t - t0) * 1e9 / (double(frames) * count);
}

/// Both counts are built side by side and sampled in turns, so that a change in the machine's
/// load falls on both; the growth is the median of the pairs' ratios.
template <class Build>
void growth(benchmark::State& state, const std::string& name, double targetNs, Build build) {
  std::vector<double> small, large, ratio;
  for (auto _ : state) {
    Engine es, el;
    build(es, kSmall);
    build(el, kLarge);
    for (int i = 0; i < 3; ++i) {  // first-frame calls and warm caches
      es.frame(1 / 60.0f);
      el.frame(1 / 60.0f);
    }
    for (int r = 0; r < kRepetitions; ++r) {
      small.push_back(sampleNs(es, kSmall));
      large.push_back(sampleNs(el, kLarge));
      ratio.push_back(large.back() / small.back());
    }
  }
  bench::Repeated growthRatio = bench::repeated(ratio);
  bench::report(name + ".perItem" + std::to_string(kSmall), bench::repeated(small), "ns", targetNs, "lower");
  bench::report(name + ".perItem" + std::to_string(kLarge), bench::repeated(large), "ns", targetNs, "lower");
  bench::report(name + ".perItemGrowth", growthRatio, "x", 1.15, "lower");
  state.counters["growth"] = growthRatio.median;
}

void BM_GrowthEmptyFrameCalls(benchmark::State& state) {
  growth(state, "core.emptyFrameCalls", 10, components<EmptyCall>);
}
BENCHMARK(BM_GrowthEmptyFrameCalls)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GrowthNextFrameSequences(benchmark::State& state) {
  growth(state, "core.nextFrameSequences", 100, components<NextFrameWaiter>);
}
BENCHMARK(BM_GrowthNextFrameSequences)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GrowthNextFrameSequencesDense(benchmark::State& state) {
  growth(state, "core.nextFrameSequences.perNode100", 100, components<NextFrameWaiter, 100>);
}
BENCHMARK(BM_GrowthNextFrameSequencesDense)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_GrowthTweens(benchmark::State& state) { growth(state, "tween.update", 100, tweens); }
BENCHMARK(BM_GrowthTweens)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ra
