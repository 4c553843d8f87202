// Several engines in one process (tests and tools make them one after another, or side by side):
// whatever the order in which they come and go, the current engine is a live one, each engine's
// game manager survives as its own, a static instance of another engine reads as absent, and the
// run state that data assets and particle systems hold belongs to the engine that uses them.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "economy/CoinManager.h"
#include "economy/Meta_UpgradeType.h"
#include "effects/ColorsManager.h"
#include "flow/FlowTypes.h"
#include "flow/GameManager.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/store/StoreSystem.h"

namespace ra::test {
namespace {

// One engine of the table with its game manager, level screen, wallet, palette and particle system.
struct EngineRun {
  std::unique_ptr<Engine> engine;
  GameManager* gm = nullptr;
  LevelUI* ui = nullptr;
  CoinManager* wallet = nullptr;
  ColorsManager* palette = nullptr;
  Vector3 firstParticle;
  int reach = 0;  // the upgrade level bought in this engine's store
};

Vector3 firstParticleVelocity(Engine& engine) {
  Node& n = engine.createNode("Burst");
  auto& ps = n.addComponent<ParticleSystem>();
  ps.emit(1);
  return ps.particles().at(0).velocity;
}

EngineRun start(int storedReach) {
  EngineRun r;
  r.reach = storedReach;
  r.engine = std::make_unique<Engine>();
  Node& root = r.engine->createNode("GameManager");
  r.gm = &root.addComponent<GameManager>();
  r.ui = &root.addComponent<LevelUI>();
  r.wallet = &root.createChild("Wallet").addComponent<CoinManager>();
  r.palette = &r.engine->createNode("Palette").addComponent<ColorsManager>();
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
      {{"+A", 'A'},
       {"+B", 'B'},
       {"+C", 'C'},
       {"-B", 'C'},
       {"-C", 'A'},
       {"+D", 'D'},
       {"-A", 'D'},
       {"-D", '-'}},
      {{"+A", 'A'}, {"-A", '-'}, {"+B", 'B'}, {"-B", '-'}},
      {{"+A", 'A'}, {"+B", 'B'}, {"+C", 'C'}, {"-A", 'C'}, {"-C", 'B'}, {"-B", '-'}},
  };
  // What a first engine in a clean process gives: every later one must give the same.
  const Vector3 particleOfAFreshRun = firstParticleVelocity(*std::make_unique<Engine>());
  auto upgrade = std::make_shared<Meta_UpgradeType>();
  upgrade->UpgradeName = "Reach";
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
        // The engines' stores hold different bought levels: 0 for A, 1 for B, 2 for C, 0 for D.
        live[name] = start((name - 'A') % 3);
        EXPECT_EQ(live[name].firstParticle, particleOfAFreshRun);
      } else {
        live.erase(name);
      }
      Engine* current = s.current == '-' ? nullptr : live.at(s.current).engine.get();
      EXPECT_EQ(Engine::current(), current);
      EXPECT_EQ(GameManager::GameManagerInstance.get(), current ? live.at(s.current).gm : nullptr);
      EXPECT_EQ(CoinManager::coinManager.get(), current ? live.at(s.current).wallet : nullptr);
      for (auto& [n, run] : live) {
        SCOPED_TRACE(std::string("engine ") + n);
        Engine& e = *run.engine;
        EXPECT_FALSE(run.gm->isDuplicate());
        EXPECT_EQ(GameManager::GameManagerInstance.get(e), run.gm);
        EXPECT_EQ(LevelUI::ui.get(e), run.ui);
        EXPECT_EQ(CoinManager::coinManager.get(e), run.wallet);
        EXPECT_EQ(ColorsManager::cm.get(e), run.palette);
        // The upgrade's flags follow the engine that uses it.
        upgrade->ensureLoaded(e);
        EXPECT_EQ(upgrade->CurrentLevel, run.reach);
        EXPECT_EQ(e.subsystem<StoreSystem>().getInt("Reach"), run.reach);
      }
      // A purchase in the oldest engine goes to its store, whichever engine is current.
      if (live.empty() || live.begin()->second.reach == 2) continue;
      EngineRun& oldest = live.begin()->second;
      upgrade->ensureLoaded(*oldest.engine);
      upgrade->GetNextUpgradeInfo().UnlockUpgrade(*upgrade);
      ++oldest.reach;
      for (auto& [n, run] : live)
        EXPECT_EQ(run.engine->subsystem<StoreSystem>().getInt("Reach"), run.reach) << n;
    }
  }
}

}  // namespace
}  // namespace ra::test
