// Engine core overhead: one frame with 10,000 components that each have an empty per-frame call,
// and one frame with 10,000 sequences each waiting for the next frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/core/Sequence.h"

namespace ra {
namespace {

using Clock = std::chrono::steady_clock;

class EmptyFrame : public Component {
 public:
  void onFrame() override {}
};

class FrameWaiter : public Component {
 public:
  void onEnable() override { startSequence(loop()); }  // live from here on

 private:
  Sequence loop() {
    for (;;) co_await NextFrame{};
  }
};

/// Runs frames of an engine built by setup, reporting the median of block means of milliseconds per
/// frame; the
/// benchmark's argument is the number of sequences that must be waiting.
template <class Setup>
void runFrames(benchmark::State& state, const char* name, double targetMs, Setup setup) {
  Engine engine;
  setup(engine);
  engine.frame(1 / 60.0f);  // first-frame calls out of the way
  if (size_t want = size_t(state.range(0)); engine.scheduler().waitingCount() != want) {
    state.SkipWithError("the sequences are not waiting");
    return;
  }
  std::vector<double> ms;
  for (auto _ : state) {
    auto t0 = Clock::now();
    engine.frame(1 / 60.0f);
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  bench::report(name, bench::repeatedBlocks(ms), "ms", targetMs, "lower");
}

void BM_EmptyFrameCalls10k(benchmark::State& state) {
  runFrames(state, "core.frame.emptyFrameCalls10000", 0.1, [](Engine& e) {
    for (int n = 0; n < 100; ++n) {
      Node& node = e.createNode("N");
      for (int c = 0; c < 100; ++c) node.addComponent<EmptyFrame>();
    }
  });
}
BENCHMARK(BM_EmptyFrameCalls10k)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_NextFrameSequences10k(benchmark::State& state) {
  runFrames(state, "core.frame.nextFrameSequences10000", 1.0, [](Engine& e) {
    for (int n = 0; n < 100; ++n) {
      Node& node = e.createNode("N");
      for (int c = 0; c < 100; ++c) node.addComponent<FrameWaiter>();
    }
  });
}
BENCHMARK(BM_NextFrameSequences10k)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace ra
