/*
 * Tests the SQLite store of named integers on real files: reopening, damaged files, a newer
 * schema, failed writes and a killed writer. A typical test prepares store.sqlite in a temporary
 * folder, opens that folder, and then compares the values, the warning and the copies set aside on
 * disk. Stores are closed before their file is reopened or altered by hand, so that the checks see
 * what reached the disk.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "support/TempFolder.h"
#include "platform/store/SqliteStore.h"

namespace ra {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;

// Without warningOut a warning fails the test, so callers that expect one must pass it. A failed
// open is recorded and returns null, which callers have to check; ASSERT macros cannot be used in
// a function that returns a value.
std::unique_ptr<SqliteStore> openOk(const fs::path& folder, std::string* warningOut = nullptr) {
  std::string warning;
  auto opened = SqliteStore::open(folder, warning);
  if (!opened) {
    ADD_FAILURE() << opened.error().message;
    return nullptr;
  }
  if (warningOut) {
    *warningOut = warning;
  } else {
    EXPECT_EQ(warning, "");
  }
  return std::move(*opened);
}

std::vector<fs::path> corruptCopies(const fs::path& folder) {
  std::vector<fs::path> found;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    // The side files are skipped, so a damaged store counts as one copy even if its WAL was moved
    // with it.
    if (name.starts_with("store.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) {
      found.push_back(entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Goes through plain SQLite to produce states that the store's own interface does not offer.
// sqlite3_open creates a missing file, which otherSchema relies on.
void runSql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(SqliteStoreTest, ValuesSurviveReopeningAndTheFolderIsCreated) {
  test::TempFolder temp;
  const fs::path folder = temp.path() / "saves" / "player one";
  {
    // This store closes at the end of the block, so the values checked below must come from the
    // file.
    auto store = openOk(folder);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->file(), folder / "store.sqlite");
    ASSERT_TRUE(store->setInt("HighestIndex", 4));
    ASSERT_TRUE(store->setInt("Coins", 250));
    ASSERT_TRUE(store->setInt("Gone", 1));
    ASSERT_TRUE(store->deleteKey("Gone"));
  }
  auto again = openOk(folder);
  ASSERT_TRUE(again);
  // Coins was set second but is listed first: the entries are expected in key order.
  EXPECT_EQ(again->list(), (Entries{{"Coins", 250}, {"HighestIndex", 4}}));
}

TEST(SqliteStoreTest, ZeroLengthFileIsAnEmptyStoreNotDamage) {
  test::TempFolder temp;
  test::writeBytes(temp.path() / "store.sqlite", "");
  auto store = openOk(temp.path());
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->setInt("k", 1));
  EXPECT_TRUE(corruptCopies(temp.path()).empty());
}

TEST(SqliteStoreTest, UnusableFolderFailsAndNamesIt) {
  test::TempFolder temp;
  const fs::path notAFolder = temp.path() / "file";
  test::writeBytes(notAFolder, "x");
  std::string warning;
  // Called directly, because openOk would record the expected failure as a test failure.
  auto opened = SqliteStore::open(notAFolder, warning);
  ASSERT_FALSE(opened);
  EXPECT_NE(opened.error().message.find(notAFolder.string()), std::string::npos) << opened.error().message;
  EXPECT_EQ(test::readBytes(notAFolder), "x");
}

// Each way a file can be damaged: it is kept byte for byte under a new name and the game starts
// with an empty, working store.
struct Damage {
  const char* name;
  const char* fault;  // part of the warning
  // Gets a path where nothing exists yet and must leave a closed file there, since its bytes are
  // read right afterwards.
  void (*make)(const fs::path& file);
};

void garbage(const fs::path& file) {
  std::string bytes;
  // 300 times 23 characters makes 6900 bytes, so the file is refused for its content and not for
  // being too short.
  for (int i = 0; i < 300; ++i) bytes += "this is not a database ";
  test::writeBytes(file, bytes);
}
void otherSchema(const fs::path& file) {
  runSql(file, "CREATE TABLE scores(name TEXT, points REAL); INSERT INTO scores VALUES('a', 1)");
}
void newerVersion(const fs::path& file) {
  {
    auto store = openOk(file.parent_path());
    ASSERT_TRUE(store && store->setInt("Coins", 3));
  }
  // Run after the store has closed; only the version number changes and the tables stay valid.
  runSql(file, "PRAGMA user_version = 7");
}
void brokenPages(const fs::path& file) {
  {
    auto store = openOk(file.parent_path());
    ASSERT_TRUE(store);
    for (int i = 0; i < 500; ++i) ASSERT_TRUE(store->setInt("key number " + std::to_string(i), i));
  }  // the last connection folds the WAL into the file
  std::string bytes = test::readBytes(file);
  // The overwrite below reaches up to byte 12288, so the file must be longer than three pages of
  // 4096 bytes.
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Overwrites bytes 4196 to 12287, in the second and third pages. The first page with the
  // database header stays intact, so the damage shows only when the later pages are examined.
  std::fill(bytes.begin() + 4096 + 100, bytes.begin() + 3 * 4096, '\x5a');
  test::writeBytes(file, bytes);
}

class DamagedFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedFileTest, IsMovedAsideAndAnEmptyStoreOpens) {
  test::TempFolder temp;
  const fs::path file = temp.path() / "store.sqlite";
  GetParam().make(file);
  ASSERT_TRUE(fs::exists(file));
  // Taken before the store is opened, to prove later that the copy is identical.
  const std::string original = test::readBytes(file);

  std::string warning;
  auto store = openOk(temp.path(), &warning);
  ASSERT_TRUE(store);
  EXPECT_NE(warning.find(file.string()), std::string::npos) << warning;
  EXPECT_NE(warning.find(GetParam().fault), std::string::npos) << warning;
  const auto copies = corruptCopies(temp.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_NE(warning.find(copies[0].string()), std::string::npos) << warning;
  EXPECT_EQ(test::readBytes(copies[0]), original);

  EXPECT_TRUE(store->list().empty());
  EXPECT_TRUE(store->setInt("Coins", 9)) << store->lastError();
  // Closes the connection, so that the second open starts from the file alone.
  store.reset();
  auto again = openOk(temp.path());  // the new file is sound: no second warning
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("Coins"), 9);
}

INSTANTIATE_TEST_SUITE_P(Kinds, DamagedFileTest,
                         ::testing::Values(Damage{"Garbage", "file is not a database", garbage},
                                           Damage{"OtherSchema", "unexpected schema", otherSchema},
                                           Damage{"BrokenPages", "is damaged", brokenPages}),
                         [](const auto& test) { return std::string(test.param.name); });

// A store from a newer game is not damage: it is refused with the reason and left exactly as it was.
TEST(SqliteStoreTest, AStoreFromANewerGameIsRefusedAndKept) {
  test::TempFolder temp;
  const fs::path file = temp.path() / "store.sqlite";
  newerVersion(file);
  const std::string original = test::readBytes(file);
  std::string warning;
  auto store = SqliteStore::open(temp.path(), warning);
  ASSERT_FALSE(store);
  EXPECT_NE(store.error().message.find(file.string()), std::string::npos) << store.error().message;
  EXPECT_NE(store.error().message.find("newer version of the game (schema version 7"), std::string::npos)
      << store.error().message;
  EXPECT_TRUE(corruptCopies(temp.path()).empty());
  EXPECT_EQ(test::readBytes(file), original);
}

TEST(SqliteStoreTest, DamagedFilesNeverOverwriteEarlierCopies) {
  test::TempFolder temp;
  const fs::path file = temp.path() / "store.sqlite";
  std::vector<std::string> contents;
  for (int round = 0; round < 3; ++round) {
    // The round number makes the contents differ and already puts them in sorted order, as the
    // final comparison needs.
    contents.push_back("garbage round " + std::to_string(round) + std::string(2000, '#'));
    test::writeBytes(file, contents.back());
    std::string warning;
    // The returned store is a temporary and closes within this statement, before the next round
    // overwrites its file.
    ASSERT_TRUE(openOk(temp.path(), &warning));
    EXPECT_NE(warning, "");
  }
  std::vector<std::string> kept;
  for (const fs::path& copy : corruptCopies(temp.path())) kept.push_back(test::readBytes(copy));
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, contents);
}

TEST(SqliteStoreTest, DamagedFileTakesItsWalAlong) {
  test::TempFolder temp;
  const fs::path file = temp.path() / "store.sqlite";
  garbage(file);
  const std::string wal = "left-over journal " + std::string(1000, 'w');
  // A journal left in place would lie beside the new, empty store, to which it does not belong. It
  // has to move under the copy's name plus "-wal".
  test::writeBytes(temp.path() / "store.sqlite-wal", wal);
  std::string warning;
  ASSERT_TRUE(openOk(temp.path(), &warning));
  const auto copies = corruptCopies(temp.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(test::readBytes(copies[0].string() + "-wal"), wal);
}

// A full disk must not crash the game or lose what was saved before: the write reports false
// with a reason and the store goes on working once there is room again.
TEST(SqliteStoreTest, WriteFailureIsReportedAndRecoverable) {
  test::TempFolder temp;
  auto store = openOk(temp.path());
  ASSERT_TRUE(store);
  ASSERT_TRUE(store->setInt("Coins", 42));

  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit tight = saved;
  // Only the soft limit is lowered, so the process may raise it again without privileges. At over
  // 3000 bytes a key, fewer than 90 keys fit into these 262144 bytes, far below the 2000 attempts.
  tight.rlim_cur = 256 * 1024;
  auto* oldHandler = signal(SIGXFSZ, SIG_IGN);  // get EFBIG from write() instead of dying
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tight), 0);
  std::string failedKey;
  for (int i = 0; i < 2000 && failedKey.empty(); ++i) {
    const std::string key = std::to_string(i) + std::string(3000, 'k');
    if (!store->setInt(key, i)) failedKey = key;
  }
  // Copied now, because a later successful write clears the error.
  const std::string error = store->lastError();
  // Restored before the assertions: one that returned early would leave the limit in force for the
  // tests that follow.
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);

  ASSERT_NE(failedKey, "") << "the file size limit never stopped a write";
  EXPECT_NE(error.find(store->file().string()), std::string::npos) << error;
  // The refused write must leave no trace of its key.
  EXPECT_FALSE(store->hasKey(failedKey));
  EXPECT_EQ(store->getInt("Coins"), 42);
  EXPECT_TRUE(store->setInt("Coins", 43)) << store->lastError();
  EXPECT_EQ(store->lastError(), "");
  store.reset();
  auto again = openOk(temp.path());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->getInt("Coins"), 43);
}

// Kills the writer with SIGKILL partway through: every write whose setInt had returned (and was
// acknowledged over a pipe) must be in the file afterwards.
TEST(SqliteStoreTest, AcknowledgedWritesSurviveAKilledProcess) {
  test::TempFolder temp;
  int pipeFds[2];
  ASSERT_EQ(pipe(pipeFds), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(pipeFds[0]);
    std::string warning;
    // Opened after the fork, because an SQLite connection must not be carried over into a child
    // process.
    auto opened = SqliteStore::open(temp.path(), warning);
    // _exit skips the destructors and test code inherited from the parent. The codes 2, 3 and 4
    // tell a failed open, a failed store write and a failed pipe write apart.
    if (!opened) _exit(2);
    for (int i = 0; i < 10'000'000; ++i) {
      if (!(*opened)->setInt("k" + std::to_string(i), i)) _exit(3);
      // Sent only after setInt has returned, so an acknowledgement never runs ahead of its write.
      if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(4);
    }
    _exit(0);
  }
  // While the parent held this end open, read would never report the end of the data after the
  // child's death.
  close(pipeFds[1]);
  constexpr int kAcksBeforeKill = 2000;
  std::string received;
  char buffer[4096];
  bool killed = false;
  ssize_t n;
  while ((n = read(pipeFds[0], buffer, sizeof buffer)) > 0) {
    received.append(buffer, static_cast<size_t>(n));
    // With an int of 4 bytes, 2000 acknowledgements are 8000 bytes received.
    if (!killed && received.size() / sizeof(int) >= kAcksBeforeKill) {
      kill(child, SIGKILL);
      killed = true;  // keep reading: acks already in the pipe count too
    }
  }
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(killed) << "writer stopped early, exit status " << status;
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

  // Keys are written in order from k0, so the count alone tells which ones were acknowledged: 2100
  // would mean k0 to k2099.
  const size_t acked = received.size() / sizeof(int);
  auto store = openOk(temp.path());
  ASSERT_TRUE(store);
  size_t missing = 0;
  for (size_t i = 0; i < acked; ++i) {
    // The default of -1 is never written, so a lost k0 is noticed too; a default of 0 would hide
    // it.
    if (store->getInt("k" + std::to_string(i), -1) != static_cast<int>(i)) ++missing;
  }
  EXPECT_EQ(missing, 0u) << "of " << acked << " acknowledged writes";
}

}  // namespace
}  // namespace ra
