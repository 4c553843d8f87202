// How the cost of a level grows with its enemies: level 5 with its enemies switched off, as shipped
// (5 enemies) and with 35 more standing on the ground behind the level's plane (40). The cost of an
// enemy is the frame time above the enemy-less level divided by the enemies; the 40-enemy level's
// over the 5-enemy level's is the growth, 1 when each enemy costs the same however many there are.
// Frames are timed in the thread's own processor time, median of several batches.
#include <benchmark/benchmark.h>

#include <cctype>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchReport.h"
#include "app/GameSession.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "support/TempFolder.h"

namespace {

using namespace ra;

constexpr int kLevel = 5;
constexpr int kBatches = 9;
constexpr int kFramesPerBatch = 30;

using bench::threadSeconds;

/// The level's own enemies: scene nodes named Enemy<N>.
std::vector<Node*> levelEnemies(Engine& e) {
  std::vector<Node*> out;
  auto visit = [&](auto& self, Node& n, int depth) -> void {
    if (n.name.rfind("Enemy", 0) == 0 && n.name.size() > 5 &&
        std::isdigit(static_cast<unsigned char>(n.name[5]))) {
      out.push_back(&n);
      return;
    }
    if (depth < 3)
      for (int i = 0; i < n.childCount(); ++i) self(self, *n.child(i), depth + 1);
  };
  for (Node* r : e.sceneRoots()) visit(visit, *r, 0);
  return out;
}

/// Median microseconds per frame of level 5 holding the given number of enemies (0, 5 or more).
bench::Repeated frameUs(int enemies) {
  const test::TempFolder temp("ropearm-bench-level-growth");
  const std::filesystem::path& folder = temp.path();
  RunOptions o;
  o.seconds = 1000;
  o.savePath = folder.string();
  o.quiet = true;
  std::vector<double> us;
  {
    GameSession s(o);
    Engine& e = s.engine();
    if (!s.start()) return {};
    SceneManager& scenes = e.subsystem<SceneManager>();
    for (int i = 0; i < 600 && scenes.activeSceneIndex() != 1; ++i) s.frame();
    scenes.loadScene(kLevel);
    s.frame();
    std::vector<Node*> own = levelEnemies(e);
    if (enemies == 0)
      for (Node* n : own) n->setActive(false);
    SceneLoader loader(e);
    for (int i = int(own.size()); i < enemies; ++i) {
      // Rows behind the level's plane, on the ground, a body width apart.
      Vector3 at{float(i % 12) * 1.4f - 8, 0, 2 + float(i / 12) * 2.0f};
      if (!loader.instantiate("templates/enemy.json", nullptr, at, Quaternion::identity())) return {};
    }
    for (int i = 0; i < 60; ++i) s.frame();  // landed and settled
    for (int b = 0; b < kBatches; ++b) {
      double t0 = threadSeconds();
      for (int i = 0; i < kFramesPerBatch; ++i) s.frame();
      us.push_back((threadSeconds() - t0) * 1e6 / kFramesPerBatch);
    }
  }
  return bench::repeated(us);
}

void BM_LevelEnemyGrowth(benchmark::State& state) {
  bench::Repeated none, five, forty;
  for (auto _ : state) {
    none = frameUs(0);
    five = frameUs(5);
    forty = frameUs(40);
  }
  if (none.median <= 0 || five.median <= 0 || forty.median <= 0) {
    state.SkipWithError("level 5 could not be set up");
    return;
  }
  double perEnemy5 = (five.median - none.median) / 5;
  double perEnemy40 = (forty.median - none.median) / 40;
  bench::report("level.enemies0.frame", none, "us", 500, "lower");
  bench::report("level.enemies5.frame", five, "us", 500, "lower");
  bench::report("level.enemies40.frame", forty, "us", 2000, "lower");
  bench::report("level.enemies5.perEnemy", perEnemy5, "us", 50, "lower");
  bench::report("level.enemies40.perEnemy", perEnemy40, "us", 50, "lower");
  bench::report("level.enemies40.perEnemyGrowth", perEnemy40 / perEnemy5, "x", 1.15, "lower");
  state.counters["growth"] = perEnemy40 / perEnemy5;
}
BENCHMARK(BM_LevelEnemyGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
