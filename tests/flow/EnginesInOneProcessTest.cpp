// Several engines in one process (tests and tools make them one after another, or side by side):
// whatever the order in which they come and go, the current engine is a live one, each engine's
// game manager survives as its own, a static instance of another engine reads as absent, and the
// run state that data assets and particle systems hold belongs to the engine that uses them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/Meta_ItemType.h"
#include "economy/Meta_UpgradeType.h"
#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/store/StoreSystem.h"

namespace ra::test {
namespace {

// One engine of the table with its game manager, level screen and particle system.
struct EngineRun {
  std::unique_ptr<Engine> engine;
  GameManager* gm = nullptr;
  LevelUI* ui = nullptr;
  Vector3 firstParticle;
};

Vector3 firstParticleVelocity(Engine& engine) {
  Node& n = engine.createNode("Burst");
  auto& ps = n.addComponent<ParticleSystem>();
  ps.emit(1);
  return ps.particles().at(0).velocity;
}

EngineRun start(int storedReach) {
  EngineRun r;
  r.engine = std::make_unique<Engine>();
  Node& root = r.engine->createNode("GameManager");
  r.gm = &root.addComponent<GameManager>();
  r.ui = &root.addComponent<LevelUI>();
  r.engine->subsystem<StoreSystem>().setInt("Reach", storedReach);
  r.firstParticle = firstParticleVelocity(*r.engine);
  return r;
}

TEST(EnginesInOneProcess, EveryOrderOfCreationAndDestructionKeepsEachEngineToItself) {
  registerFlowTypes();
  // "+A" makes engine A, "-A" destroys it; `current` is the engine current after the step
  // ('-' for none).
  struct Step {
    const char* op;
    char current;
  };
  const std::vector<std::vector<Step>> orders = {
      {{"+A", 'A'}, {"+B", 'B'}, {"-A", 'B'}, {"-B", '-'}},
      {{"+A", 'A'}, {"+B", 'B'}, {"-B", 'A'}, {"-A", '-'}},
      {{"+A", 'A'}, {"+B", 'B'}, {"+C", 'C'}, {"-B", 'C'}, {"-C", 'A'}, {"+D", 'D'}, {"-A", 'D'}, {"-D", '-'}},
      {{"+A", 'A'}, {"-A", '-'}, {"+B", 'B'}, {"-B", '-'}},
      {{"+A", 'A'}, {"+B", 'B'}, {"+C", 'C'}, {"-A", 'C'}, {"-C", 'B'}, {"-B", '-'}},
  };
  // What a first engine in a clean process gives: every later one must give the same.
  const Vector3 particleOfAFreshRun = firstParticleVelocity(*std::make_unique<Engine>());
  auto upgrade = std::make_shared<Meta_UpgradeType>();
  upgrade->UpgradeName = "Reach";
  upgrade->CostType = std::make_shared<Meta_ItemType>();
  upgrade->Upgrades = {{1, 0, 0.5f, true}, {2, 2, 1, false}, {3, 4, 1.5f, false}};

  for (const auto& order : orders) {
    std::string trace;
    for (const Step& s : order) trace += std::string(s.op) + " ";
    SCOPED_TRACE(trace);
    std::map<char, EngineRun> live;
    for (const Step& s : order) {
      SCOPED_TRACE(s.op);
      const char name = s.op[1];
      if (s.op[0] == '+') {
        // Each engine's store holds a different bought level: 1 for A, 2 for B, ...
        live[name] = start(std::min(name - 'A' + 1, 2));
        EXPECT_EQ(live[name].firstParticle, particleOfAFreshRun);
      } else {
        live.erase(name);
      }
      Engine* current = s.current == '-' ? nullptr : live.at(s.current).engine.get();
      EXPECT_EQ(Engine::current(), current);
      EXPECT_EQ(GameManager::GameManagerInstance.get(), current ? live.at(s.current).gm : nullptr);
      for (auto& [n, run] : live) {
        SCOPED_TRACE(std::string("engine ") + n);
        Engine& e = *run.engine;
        EXPECT_FALSE(run.gm->isDuplicate());
        EXPECT_EQ(GameManager::GameManagerInstance.get(e), run.gm);
        EXPECT_EQ(LevelUI::ui.get(e), run.ui);
        // The upgrade's flags follow the engine that uses it, and its writes go to that store.
        upgrade->ensureLoaded(e);
        EXPECT_EQ(upgrade->CurrentLevel, std::min(n - 'A' + 1, 2));
        EXPECT_EQ(e.subsystem<StoreSystem>().getInt("Reach"), std::min(n - 'A' + 1, 2));
      }
    }
  }
}

}  // namespace
}  // namespace ra::test
