// Actions of the game that write several keys, each run on a store whose n-th write fails, for
// every n until the action gets through: the keys are then all as before or all as after, both
// to this process's reads and in the file, and nothing in memory claims what the store did not keep.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "../support/TempFolder.h"
#include "FailingVfs.h"
#include "SaveRig.h"
#include "economy/SkinCatalog.h"

namespace ra::test {
namespace {

/// A catalog of the default skin and one of 50 coins (SkinId 3).
const SkinCatalog& twoSkins() {
  static const SkinCatalog catalog{{{"CLASSIC", 0, 0, nullptr, nullptr}, {"GOLD", 3, 50, nullptr, nullptr}}};
  return catalog;
}

struct Case {
  const char* name;
  std::function<void(SaveRig&)> before;
  std::function<void(SaveRig&)> act;
  StoreState after;
  // What the action left in memory agrees with what the store kept (`kept`: the after state).
  std::function<bool(SaveRig&, bool kept)> agrees = [](SaveRig&, bool) { return true; };
};

const Case kCases[] = {
    {"a purchase",
     [](SaveRig& r) { r.store().setInt("Gems", 30); },
     [](SaveRig& r) { r.buy(); },
     {{"Gems", 29}, {"Reach", 1}},
     [](SaveRig& r, bool kept) {
       return r.reach->Upgrades[1].isUnlocked == kept && r.gems->CurrentValue == (kept ? 29 : 30);
     }},
    {"a skin purchase",
     [](SaveRig& r) { r.store().setInt("Coins", 120); },
     [](SaveRig& r) { buyOrWearSkin(r.store(), twoSkins(), 3); },
     {{"Coins", 70}, {"Reach", 0}, {"Skin", 3}, {"SkinOwned3", 1}}},
    {"a scene load past the highest level",
     [](SaveRig& r) { r.load(1); },
     [](SaveRig& r) { r.load(3); },
     {{"CurrentIndex", 3}, {"HighestIndex", 3}, {"Reach", 0}}},
    {"the last level's next-level button",
     [](SaveRig& r) { r.load(SaveRig::kLevels); },
     [](SaveRig& r) { r.nextLevel(); },
     {{"CurrentIndex", 2}, {"GameCompleted", 1}, {"HighestIndex", SaveRig::kLevels}, {"Reach", 0}}},
    {"a commit that sets and removes",
     [](SaveRig& r) {
       r.store().setInt("A", 1);
       r.store().setInt("B", 2);
     },
     [](SaveRig& r) {
       r.store().commit({StoreWrite::set("A", 5), StoreWrite::remove("B"), StoreWrite::set("C", 3)});
     },
     {{"A", 5}, {"C", 3}, {"Reach", 0}}},
};

StoreState reopened(const std::filesystem::path& folder) {
  std::string warning;
  auto store = SqliteStore::open(folder, warning);
  if (!store) {
    ADD_FAILURE() << store.error().message;
    return {};
  }
  EXPECT_EQ(warning, "");
  const auto entries = (*store)->list();
  return {entries.begin(), entries.end()};
}

TEST(AllOrNothingTest, AFailedWriteLeavesEveryKeyOfAnActionAsBeforeOrAsAfter) {
  for (const Case& c : kCases) {
    int failedBefore = 0;
    for (int n = 1;; ++n) {
      SCOPED_TRACE(std::string(c.name) + ", write " + std::to_string(n) + " fails");
      ASSERT_LT(n, 100) << "the action never got through";
      TempFolder temp;
      StoreState was, seen;
      bool reached = false;
      {
        FailingVfs vfs(FailingVfs::Mode::FailNthWrite);
        SaveRig rig(temp.path(), 3);
        ASSERT_TRUE(rig.opened());
        c.before(rig);
        was = rig.state();
        FailingVfs::arm(n);
        c.act(rig);
        reached = FailingVfs::count() >= n;
        FailingVfs::arm(0);
        seen = rig.state();
        EXPECT_TRUE(seen == was || seen == c.after) << "half of the action was kept";
        EXPECT_TRUE(c.agrees(rig, seen == c.after)) << "memory and store disagree";
      }
      EXPECT_EQ(reopened(temp.path()), seen) << "the file holds other than what the process read";
      if (!reached) {
        EXPECT_EQ(seen, c.after) << "no write failed, yet the action was not kept";
        break;
      }
      if (seen == was) ++failedBefore;
    }
    EXPECT_GT(failedBefore, 0) << c.name << ": no failed write undid the action";
  }
}

}  // namespace
}  // namespace ra::test
