// The whole game in one figure: the autoplay bot playing level 5 headless from a fresh store, as
// `ropearm run --autoplay` does, in frames per wall second, with where the time of a frame goes
// (physics, rope, ragdoll drives, game components, tweens; late systems are the animators, the arm's
// IK, particles and the camera rig) and the process's peak memory.
//
// The split comes from probes that add no work of their own: a component that is the first live
// one (its calls open each component phase) and subsystems ordered around the physics world, the
// rope system and the tween pass. The puppets are stepped by the probe instead of by themselves, so
// their drives can be timed apart from the game's own physics-step calls.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "BenchReport.h"
#include "app/AutoplayBot.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/core/Subsystem.h"
#include "platform/data/SceneManager.h"
#include "platform/ragdoll/Puppet.h"
#include "support/TempFolder.h"

namespace {

using namespace ra;
using Clock = std::chrono::steady_clock;

struct Split {
  double componentsStep = 0, drives = 0, physics = 0, rope = 0, componentsFrame = 0, componentsAfter = 0,
         tweens = 0, animation = 0;
};

struct ProbeClock {
  Split split;
  Clock::time_point mark;
  void start() { mark = Clock::now(); }
  /// Adds the time since the last mark to `into` and marks again.
  void lap(double& into) {
    auto now = Clock::now();
    into += std::chrono::duration<double>(now - mark).count();
    mark = now;
  }
};

ProbeClock* gProbe = nullptr;

/// First live component: opens the physics-step, per-frame and after-frame component phases, and
/// steps the puppets' drives itself so that they are timed on their own.
class ProbeComponent : public Component {
 public:
  void onPhysicsStep() override {
    gProbe->start();
    std::vector<Puppet*> puppets;
    for (Node* r : engine().sceneRoots()) {
      for (Puppet* p : r->getComponentsInChildren<Puppet>()) {
        if (p->enabled()) p->setEnabled(false);  // from now on stepped here
        puppets.push_back(p);
      }
    }
    for (Puppet* p : puppets)
      if (p->node().activeInHierarchy() && p->state() == PuppetState::Alive)
        p->applyDrives(time().fixedDeltaTime);
    gProbe->lap(gProbe->split.drives);
  }
  void onFrame() override { gProbe->start(); }
  // The timed sequences resumed after the tween pass are game work too.
  void onAfterFrame() override { gProbe->lap(gProbe->split.componentsFrame); }
};

/// Subsystem probes at chosen places of the service order: before every service, between the
/// debug lines and the 2D bodies (after the rigid bodies, tweens, pool and animation, before the
/// ropes), and after every service.
constexpr int kProbeFirst = -1000;
constexpr int kProbeMiddle = serviceOrder(ServiceSlot::ClearDebugLines) + 5;
constexpr int kProbeLast = 1000;

template <int Order>
class Probe : public Subsystem {
 public:
  explicit Probe(Engine&) {}
  int order() const override { return Order; }
  void physicsStep(float) override {
    if (Order == kProbeFirst)
      gProbe->lap(gProbe->split.componentsStep);  // before the physics world
    else if (Order == kProbeMiddle)
      gProbe->lap(gProbe->split.physics);  // after it, before the ropes
    else
      gProbe->lap(gProbe->split.rope);  // after the ropes
  }
  void afterOnFrame() override {
    if (Order == kProbeFirst)
      gProbe->lap(gProbe->split.componentsFrame);
    else
      gProbe->lap(gProbe->split.tweens);
  }
  void afterOnAfterFrame() override {
    if (Order == kProbeFirst)
      gProbe->lap(gProbe->split.componentsAfter);
    else
      gProbe->lap(gProbe->split.animation);
  }
};

struct LevelRun {
  double wall = 0;
  int frames = 0;
  bool cleared = false;
};

LevelRun playLevel5(ProbeClock& probe) {
  const test::TempFolder temp("ropearm-bench-level5");
  const std::filesystem::path& folder = temp.path();
  RunOptions o;
  o.autoplay = true;
  o.seconds = 1000;
  o.savePath = folder.string();
  o.quiet = true;
  LevelRun out;
  {
    GameSession s(o);
    Engine& e = s.engine();
    Node& probeNode = e.createNode("BenchProbe");
    probeNode.addComponent<ProbeComponent>();
    probeNode.keepAcrossLoads();
    e.subsystem<Probe<kProbeFirst>>();
    e.subsystem<Probe<kProbeMiddle>>();
    e.subsystem<Probe<kProbeLast>>();
    gProbe = &probe;
    if (!s.start()) return out;
    SceneManager& scenes = e.subsystem<SceneManager>();
    // Through the start-up scene into the tutorial, then on to level 5 as a loaded save would.
    for (int i = 0; i < 600 && scenes.activeSceneIndex() != 1; ++i) s.frame();
    scenes.loadScene(5);
    s.frame();
    probe.split = {};
    auto t0 = Clock::now();
    for (int i = 0; i < 60 * 60 && !s.bot()->hasCleared(5); ++i) {
      s.frame();
      ++out.frames;
    }
    out.wall = std::chrono::duration<double>(Clock::now() - t0).count();
    out.cleared = s.bot()->hasCleared(5);
    gProbe = nullptr;
  }
  return out;
}

void BM_BotPlaysLevel5(benchmark::State& state) {
  int frames = 0;
  Split total;
  bool allCleared = true;
  std::vector<double> fps, frameUs;  // per session, for the median and its spread
  for (auto _ : state) {
    ProbeClock probe;
    LevelRun run = playLevel5(probe);
    state.SetIterationTime(run.wall);
    if (run.frames > 0) {
      fps.push_back(double(run.frames) / run.wall);
      frameUs.push_back(run.wall * 1e6 / double(run.frames));
    }
    frames += run.frames;
    allCleared = allCleared && run.cleared;
    const Split& p = probe.split;
    total.componentsStep += p.componentsStep;
    total.drives += p.drives;
    total.physics += p.physics;
    total.rope += p.rope;
    total.componentsFrame += p.componentsFrame;
    total.componentsAfter += p.componentsAfter;
    total.tweens += p.tweens;
    total.animation += p.animation;
  }
  if (!allCleared || frames == 0) {
    state.SkipWithError("the bot did not clear level 5");
    return;
  }
  double perFrameUs = 1e6 / double(frames);
  // Each part of the split is held to the whole frame's budget: none may take a 60 Hz frame alone.
  const double budget = 500;
  state.counters["frames"] = double(frames) / double(state.iterations());
  bench::report("level5.bot.framesPerSecond", bench::repeated(fps), "frames/s", 2000, "higher");
  bench::report("level5.bot.frame", bench::repeated(frameUs), "us", budget, "lower");
  bench::report("level5.bot.frame.physics", total.physics * perFrameUs, "us", budget, "lower");
  bench::report("level5.bot.frame.rope", total.rope * perFrameUs, "us", budget, "lower");
  bench::report("level5.bot.frame.ragdollDrives", total.drives * perFrameUs, "us", budget, "lower");
  bench::report("level5.bot.frame.gameComponents",
                (total.componentsStep + total.componentsFrame + total.componentsAfter) * perFrameUs, "us",
                budget, "lower");
  bench::report("level5.bot.frame.tweensAndPool", total.tweens * perFrameUs, "us", budget, "lower");
  bench::report("level5.bot.frame.lateSystems", total.animation * perFrameUs, "us", budget, "lower");
}
BENCHMARK(BM_BotPlaysLevel5)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
