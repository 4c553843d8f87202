// Processes that die or race on the save folder: a writer killed at random moments (while opening
// as much as while writing) and several processes recovering one damaged file at once. Every
// write a process was told had succeeded must be found afterwards.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "../support/TempFolder.h"
#include "FailingVfs.h"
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
    ASSERT_TRUE(WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 9) << "the child failed: " << WEXITSTATUS(status);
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
