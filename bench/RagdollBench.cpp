// Active ragdoll and animator benchmarks: the muscle drives of 20 alive humanoids in one physics
// step (our drive code only, not Bullet's step) and the evaluation of 50 characters' animators in
// one frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "BenchReport.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/data/TypeBuilder.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/ragdoll/HumanoidBuilder.h"
#include "platform/ragdoll/Puppet.h"

namespace {

using namespace ra;
using Clock = std::chrono::steady_clock;

std::shared_ptr<const AnimatorController> controllerFile(const char* path) {
  LoadContext ctx(path);
  return loadAssetFile<AnimatorController>(path, ctx);
}

// The box is 1 high and centred at y -0.5, so its top face lies at y 0, the height at which the
// humanoid roots are placed.
void floorNode(Engine& e) {
  Node& f = e.createNode("Floor");
  f.setPosition({0, -0.5f, 0});
  f.addComponent<BoxCollider>().setSize({200, 1, 200});
}

void BM_PuppetDrives20Humanoids(benchmark::State& state) {
  Engine e;
  PhysicsSettings ps;
  // Layers 8 and 9 are the rootLayer and muscleLayer set below, so a humanoid's root and its
  // muscles do not collide; change the numbers in both places together.
  ps.setLayersCollide(8, 9, false);
  e.subsystem<PhysicsWorld>().setSettings(ps);
  floorNode(e);
  HumanoidSettings s;
  s.rootLayer = 8;
  s.muscleLayer = 9;
  s.controller = controllerFile("anim/enemy.controller.json");
  std::vector<Humanoid> people;
  for (int i = 0; i < 20; ++i) {
    Node& root = e.createNode("Enemy");
    // Rows of five, 2 apart: i = 7 stands at x 4, z 2.
    root.setPosition({float(i % 5) * 2.0f, 0, float(i / 5) * 2.0f});
    people.push_back(buildHumanoid(root, s));
  }
  for (int i = 0; i < 10; ++i) e.frame(e.time().fixedDeltaTime);  // joints built, bodies settled
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    for (Humanoid& h : people) h.puppet->applyDrives(0.02f);
    // This sum, not the library's own timer, gives the reported figure, so the clock must be read
    // before the frame below runs.
    total += std::chrono::duration<double>(Clock::now() - t0).count();
    ++n;
    // Keep the bodies moving like a game does; the step itself is not timed.
    state.PauseTiming();
    e.frame(e.time().fixedDeltaTime);
    state.ResumeTiming();
  }
  // Mean milliseconds for all 20 humanoids together: 0.006 s over 30 iterations gives 0.2 ms.
  double ms = total / double(n) * 1e3;
  state.counters["ms_per_step"] = ms;
  bench::report("ragdoll: drives of 20 humanoids per physics step", ms, "ms", 0.3, "lower");
}
BENCHMARK(BM_PuppetDrives20Humanoids)->Unit(benchmark::kMicrosecond);

void BM_Animators50Characters(benchmark::State& state) {
  Engine e;
  HumanoidSettings s;
  s.controller = controllerFile("anim/player.controller.json");
  std::vector<Animator*> animators;
  for (int i = 0; i < 50; ++i) {
    Node& root = e.createNode("Character");
    Humanoid h = buildHumanoid(root, s);
    animators.push_back(h.animator);
    // Sets the trigger on i = 1, 4, ... 49, 17 of the 50, so the characters do not all evaluate
    // the same state.
    if (i % 3 == 1) h.animator->setTrigger("Spread");
  }
  // This first advance is left untimed to keep the one-off binding out of the measured loop.
  for (Animator* a : animators) a->advance(0.01f);  // bound
  double total = 0;
  int64_t n = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    // The animators are advanced directly, without an engine frame, so no physics or other
    // per-frame work enters the time. Their state carries over from one iteration to the next.
    for (Animator* a : animators) a->advance(1 / 60.0f);
    total += std::chrono::duration<double>(Clock::now() - t0).count();
    ++n;
  }
  double ms = total / double(n) * 1e3;
  state.counters["ms_per_frame"] = ms;
  bench::report("anim: animators of 50 characters per frame", ms, "ms", 0.2, "lower");
}
BENCHMARK(BM_Animators50Characters)->Unit(benchmark::kMicrosecond);

}  // namespace
