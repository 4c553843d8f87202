// Processes that die or race on the save folder: a writer killed at random moments (while opening
// as much as while writing) and several processes recovering one damaged file at once. Every
// write a process was told had succeeded must be found afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "../support/TempFolder.h"
#include "FailingVfs.h"
#include "SaveRig.h"
#include "platform/store/SqliteStore.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;

bool hasCorruptCopy(const fs::path& folder) {
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().starts_with("store.sqlite.corrupt-")) return true;
  return false;
}

// Forks a writer that opens the store and writes "<round>:<i>" = i, acknowledging each write
// over a pipe; kills it after `delay` and returns how many writes it acknowledged.
int writeUntilKilled(const fs::path& folder, int round, std::chrono::microseconds delay) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  const pid_t child = fork();
  if (child == 0) {
    close(fds[0]);
    std::string warning;
    auto store = SqliteStore::open(folder, warning);
    if (!store) _exit(2);
    for (int i = 0;; ++i) {
      if (!(*store)->setInt(std::to_string(round) + ":" + std::to_string(i), i)) _exit(3);
      if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
  }
  close(fds[1]);
  std::this_thread::sleep_for(delay);
  kill(child, SIGKILL);
  int acked = 0, last = 0;
  while (read(fds[0], &last, sizeof last) == sizeof last) ++acked;  // acks still in the pipe count
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFSIGNALED(status)) return -1;  // it failed by itself: a fault, not a kill
  return acked;
}

TEST(KilledWriterTest, EveryAcknowledgedWriteSurvivesKillsAtRandomMoments) {
  TempFolder temp;
  std::mt19937 random(18);
  // From 0 (killed while opening or creating the file) to 60 ms (hundreds of writes in).
  std::uniform_int_distribution<int> delayUs(0, 60'000);
  constexpr int kRounds = 24;
  std::vector<int> acked;
  for (int round = 0; round < kRounds; ++round) {
    acked.push_back(writeUntilKilled(temp.path(), round, std::chrono::microseconds(delayUs(random))));
    ASSERT_GE(acked.back(), 0) << "round " << round << ": the writer failed instead of being killed";
  }
  std::string warning;
  auto store = SqliteStore::open(temp.path(), warning);
  ASSERT_TRUE(store) << store.error().message;
  EXPECT_EQ(warning, "");
  EXPECT_FALSE(hasCorruptCopy(temp.path())) << "a kill left a file that looked damaged";
  int total = 0;
  for (int round = 0; round < kRounds; ++round) {
    for (int i = 0; i < acked[static_cast<size_t>(round)]; ++i) {
      ASSERT_EQ((*store)->getInt(std::to_string(round) + ":" + std::to_string(i), -1), i)
          << "round " << round << " lost acknowledged write " << i << " of " << acked[static_cast<size_t>(round)];
    }
    total += acked[static_cast<size_t>(round)];
  }
  EXPECT_GT(total, 0) << "no round got as far as writing";
}

// A first start killed at each change SQLite makes to the folder in turn (every write, truncate,
// sync and delete while it creates the file, switches it to WAL and stores two values): the next
// start opens the store, keeps what was acknowledged and saves again.
TEST(KilledWriterTest, AFirstStartKilledAtAnyChangeLeavesAStoreThatOpensAndSaves) {
  int journalsLeft = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE("killed at change " + std::to_string(n));
    ASSERT_LT(n, 200) << "the child never got to the end";
    TempFolder temp;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      FailingVfs vfs(FailingVfs::Mode::DieAtNthChange, n);
      std::string warning;
      auto store = SqliteStore::open(temp.path(), warning);
      if (!store) _exit(2);
      for (int i = 0; i < 2; ++i) {
        if (!(*store)->setInt("key " + std::to_string(i), i)) _exit(3);
        if (write(fds[1], &i, sizeof i) != sizeof i) _exit(4);
      }
      _exit(9);  // every change done: n is past the last one
    }
    close(fds[1]);
    int acked = 0, last = 0;
    while (read(fds[0], &last, sizeof last) == sizeof last) ++acked;
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << "status " << status;
    ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 9)
        << "the child failed: " << WEXITSTATUS(status);
    if (fs::exists(temp.path() / "store.sqlite-journal")) ++journalsLeft;

    std::string warning;
    auto store = SqliteStore::open(temp.path(), warning);
    ASSERT_TRUE(store) << store.error().message;
    EXPECT_FALSE(hasCorruptCopy(temp.path())) << warning;
    for (int i = 0; i < acked; ++i) EXPECT_EQ((*store)->getInt("key " + std::to_string(i), -1), i);
    EXPECT_TRUE((*store)->setInt("saved again", 1)) << (*store)->lastError();
    if (WEXITSTATUS(status) == 9) break;
  }
  EXPECT_GT(journalsLeft, 0) << "no kill fell inside the rollback-journal window";
}

// The game's own multi-key actions, killed at random moments. A child plays on a fresh save: it
// stores 1000 gems, loads level 1, then 40 times buys the next level of an upgrade whose level i
// costs i and presses the next-level button (a pass is 20 levels, so it wraps twice), telling the
// parent of each action done. After every kill the store opens and holds whole actions only.
namespace playing {

constexpr int kGems = 1000;
constexpr int kRounds = 40;
constexpr char kGemsStored = 'G', kLoaded = 'L', kBought = 'P';

void play(const fs::path& folder, int ack) {
  SaveRig rig(folder, kRounds + 1);
  if (!rig.opened()) _exit(2);
  const auto tell = [ack](char what) {
    if (write(ack, &what, 1) != 1) _exit(4);
  };
  if (!rig.store().store().setInt("Gems", kGems)) _exit(3);
  tell(kGemsStored);
  rig.load(1);
  tell(kLoaded);
  for (int i = 0; i < kRounds; ++i) {
    rig.buy();
    tell(kBought);
    rig.nextLevel();
    tell(kLoaded);
  }
  _exit(9);
}

// The index the m-th load stores: 1 to 20, then 2 to 20 over and over.
int indexOfLoad(int m) {
  return m <= SaveRig::kLevels ? m : 2 + (m - SaveRig::kLevels - 1) % (SaveRig::kLevels - 1);
}

struct Acked {
  bool gems = false;
  int loads = 0, bought = 0;
};

int get(const StoreState& state, const char* key, int absent = -1) {
  const auto it = state.find(key);
  return it == state.end() ? absent : it->second;
}

// Checks that `state` is the outcome of whole actions, the acknowledged ones and at most one
// more; returns a short name of what was found, for the run's summary.
std::string checkWhole(const StoreState& state, const Acked& acked) {
  const int gems = get(state, "Gems"), level = get(state, "Reach", 0);
  EXPECT_TRUE(gems != -1 || !acked.gems) << "the acknowledged gems are gone";
  if (gems == -1) {
    EXPECT_LE(level, 0);
    EXPECT_FALSE(state.contains("CurrentIndex"));
    return "before the first write";
  }
  EXPECT_TRUE(level == acked.bought || level == acked.bought + 1)
      << level << " bought, " << acked.bought << " acked";
  EXPECT_EQ(gems, kGems - level * (level + 1) / 2) << "level " << level << " with the gems of another";
  const int current = get(state, "CurrentIndex"), highest = get(state, "HighestIndex");
  int loads = -1;
  for (int m : {acked.loads, acked.loads + 1})
    if ((m == 0 && current == -1) || (m > 0 && current == indexOfLoad(m))) loads = m;
  EXPECT_NE(loads, -1) << "CurrentIndex " << current << " after " << acked.loads << " acknowledged loads";
  if (loads > 0) {
    EXPECT_EQ(highest, std::min(loads, SaveRig::kLevels)) << "CurrentIndex " << current;
    EXPECT_EQ(get(state, "GameCompleted", 0), loads > SaveRig::kLevels ? 1 : 0) << "CurrentIndex " << current;
  }
  if (loads <= 0) return "gems only";
  if (level == kRounds && loads == kRounds + 1) return "all done";
  return std::string(loads > SaveRig::kLevels ? "after a wrap" : "first pass") +
         (level == loads ? ", this level's purchase kept" : ", before this level's purchase");
}

}  // namespace playing

TEST(KilledWriterTest, PurchasesAndLevelEndsKilledAtRandomMomentsAreWholeOrAbsent) {
  using namespace playing;
  const auto playOnce = [](const fs::path& folder, std::optional<std::chrono::microseconds> killAfter,
                           Acked& acked) {
    int fds[2];
    if (pipe(fds) != 0) return false;
    const pid_t child = fork();
    if (child == 0) {
      close(fds[0]);
      play(folder, fds[1]);
    }
    close(fds[1]);
    if (killAfter) {
      std::this_thread::sleep_for(*killAfter);
      kill(child, SIGKILL);
    }
    for (char what; read(fds[0], &what, 1) == 1;) {
      acked.gems |= what == kGemsStored;
      acked.loads += what == kLoaded;
      acked.bought += what == kBought;
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 9);
  };
  // How long a whole run takes here (the second one: the first also warms the caches) sets the
  // range of the kills.
  std::chrono::microseconds whole{};
  for (int warm = 0; warm < 2; ++warm) {
    TempFolder temp;
    Acked acked;
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(playOnce(temp.path(), std::nullopt, acked));
    whole = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
    ASSERT_EQ(acked.bought, kRounds);
  }
  std::mt19937 random(29);
  std::uniform_int_distribution<long> delayUs(0, whole.count() * 3 / 4);
  constexpr int kKills = 60;
  std::map<std::string, int> seen;
  for (int k = 0; k < kKills; ++k) {
    SCOPED_TRACE("kill " + std::to_string(k));
    TempFolder temp;
    Acked acked;
    ASSERT_TRUE(playOnce(temp.path(), std::chrono::microseconds(delayUs(random)), acked))
        << "the child failed";
    if (!fs::exists(temp.path() / "store.sqlite")) {
      ++seen["no store yet"];
      continue;
    }
    std::string warning;
    auto store = SqliteStore::open(temp.path(), warning);
    ASSERT_TRUE(store) << store.error().message;
    EXPECT_FALSE(hasCorruptCopy(temp.path())) << warning;
    if (warning.find("was undone") != std::string::npos) ++seen["(of these: a killed write undone at open)"];
    const auto entries = (*store)->list();
    ++seen[checkWhole({entries.begin(), entries.end()}, acked)];
  }
  std::cout << kKills << " kills over " << whole.count() / 1000 << " ms runs; states found:";
  for (const auto& [state, count] : seen) std::cout << " [" << state << "] x" << count;
  std::cout << "\n";
}

// Several processes meet the same damaged file: it is moved aside once, and each one's write,
// acknowledged by its exit status 0, is in the one new store.
TEST(KilledWriterTest, ConcurrentOpenersRecoverADamagedFileOnceAndLoseNoWrite) {
  constexpr int kTrials = 15;
  constexpr int kWriters = 4;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    TempFolder temp;
    writeBytes(temp.path() / "store.sqlite", std::string(8192, 'x'));
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        std::string warning;
        auto store = SqliteStore::open(temp.path(), warning);
        if (!store) _exit(2);
        _exit((*store)->setInt("writer " + std::to_string(w), w) ? 0 : 3);
      }
      children.push_back(child);
    }
    for (const pid_t child : children) {
      int status = 0;
      waitpid(child, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a writer failed, status " << status;
    }
    std::string warning;
    auto store = SqliteStore::open(temp.path(), warning);
    ASSERT_TRUE(store) << store.error().message;
    EXPECT_EQ(warning, "") << "the recovered store looked damaged again";
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ((*store)->getInt("writer " + std::to_string(w), -1), w);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(temp.path())) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("store.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) ++copies;
    }
    EXPECT_EQ(copies, 1) << "the damaged file is moved aside exactly once";
  }
}

}  // namespace
}  // namespace ra::test
