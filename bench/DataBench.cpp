// Scene loading: a generated scene of 1,000 nodes (each with a component holding numbers, a
// vector, a colour and a node reference) parsed, built in staging, resolved and committed.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <vector>

#include "BenchReport.h"
#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/TypeBuilder.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

using Clock = std::chrono::steady_clock;

// One field for each kind of value the scene file holds; the loader finds them through the names
// registered in BM_LoadScene1000.
class BenchProbe : public Component {
 public:
  float speed = 0;
  int count = 0;
  Vector3 offset;
  Color tint;
  Ref<Node> buddy;
};

/// Fills a temporary asset root with project.json and scenes/big.json: 100 roots of 9 children each.
const std::filesystem::path& writeScene(const test::TempFolder& folder) {
  namespace fs = std::filesystem;
  const fs::path& root = folder.path();
  fs::create_directories(root / "scenes");
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before anything loads it.
  std::ofstream(root / "project.json") << R"({"tags": ["Untagged"]})";
  Json nodes = Json::array();
  for (int r = 0; r < 100; ++r) {
    Json children = Json::array();
    std::string rootName = "Root" + std::to_string(r);
    for (int c = 0; c < 9; ++c) {
      // Buddies form a ring within a root: child 0 names Child1 and child 8 names Child(9 % 9) =
      // Child0. Most therefore point at a sibling listed later in the file. Only children carry
      // the component, so 1,000 nodes hold 900 of them.
      children.push_back({{"name", "Child" + std::to_string(c)},
                          {"position", {c, r, 0}},
                          {"components",
                           {{{"type", "BenchProbe"},
                             {"speed", 1.5},
                             {"count", c},
                             {"offset", {1, 2, 3}},
                             {"tint", "#FF8800"},
                             {"buddy", rootName + "/Child" + std::to_string((c + 1) % 9)}}}}});
    }
    nodes.push_back({{"name", rootName}, {"rotation", {0, r, 0}}, {"children", children}});
  }
  std::ofstream(root / "scenes" / "big.json") << Json{{"name", "Big"}, {"nodes", nodes}}.dump();
  return root;
}

void BM_LoadScene1000(benchmark::State& state) {
  // Google Benchmark may call this function several times in one process, while the type needs
  // registering once.
  static bool registered = false;
  if (!registered) {
    Registry::instance()
        .component<BenchProbe>("BenchProbe")
        .field("speed", &BenchProbe::speed)
        .field("count", &BenchProbe::count)
        .field("offset", &BenchProbe::offset)
        .field("tint", &BenchProbe::tint)
        .field("buddy", &BenchProbe::buddy);
    registered = true;
  }
  auto& db = AssetDatabase::instance();
  // The database is shared by the whole process, so its root is copied here and put back after the
  // loop, also when a load fails and breaks out.
  auto previous = db.root();
  const test::TempFolder root("ra-bench-assets");
  db.setRoot(writeScene(root));
  Engine engine;
  std::vector<double> ms;
  for (auto _ : state) {
    db.clearCaches();  // parsing is part of a load
    // The clock starts after the caches are emptied, so the reported figure covers the load
    // without the clearing.
    auto t0 = Clock::now();
    auto r = SceneLoader(engine).loadScene("scenes/big.json");
    ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (!r) {
      state.SkipWithError(r.error().message.c_str());
      break;
    }
    // Unloading comes after the sample is taken, which keeps it out of the reported figure, and
    // the next load does not start on top of this scene.
    engine.unloadScene();
  }
  db.setRoot(previous);
  bench::report("data.loadScene.nodes1000", bench::repeatedBlocks(ms), "ms", 20.0, "lower");
}
BENCHMARK(BM_LoadScene1000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ra
