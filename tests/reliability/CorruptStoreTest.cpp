// Every kind of damage a save folder can come back with, each opened as the game opens it: what is
// sound is read, what is damaged is kept byte for byte under a new name, what cannot be written is
// refused with the reason, and nothing is ever deleted.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

#include "../support/TempFolder.h"
#include "FailingVfs.h"
#include "platform/store/SqliteStore.h"
#include "platform/store/StoreFile.h"

namespace ra::test {
namespace {

namespace fs = std::filesystem;
using Entries = std::vector<std::pair<std::string, int>>;

// 0x5a17c0de: easy to find in the file's bytes (SQLite keeps it big-endian).
constexpr int kMarked = 0x5a17c0de;
const Entries kSaved = {{"Coins", 250}, {"HighestIndex", 4}, {"Marked", kMarked}};

void runSql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

// A sound store holding kSaved, folded into the main file (no -wal left).
void savedStore(const fs::path& folder) {
  std::string warning;
  auto store = SqliteStore::open(folder, warning);
  ASSERT_TRUE(store) << store.error().message;
  for (const auto& [key, value] : kSaved) ASSERT_TRUE((*store)->setInt(key, value));
}

// kSaved written by a process that dies before closing: the values are only in the -wal.
void savedOnlyInWal(const fs::path& folder) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string warning;
    auto store = SqliteStore::open(folder, warning);
    if (!store) _exit(2);
    for (const auto& [key, value] : kSaved)
      if (!(*store)->setInt(key, value)) _exit(3);
    _exit(0);  // no close, no checkpoint
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_GT(fs::file_size(folder / "store.sqlite-wal"), 0u);
}

void waitForExit(pid_t child, int code) {
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == code) << "status " << status;
}

// A first start killed as SQLite is about to delete the -journal of the switch to WAL: the main
// file holds its new first page and a hot journal says the file was empty before.
void killedAtFirstStart(const fs::path& folder) {
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FailingVfs vfs(FailingVfs::Mode::DieBeforeDeletingJournal);
    std::string warning;
    (void)SqliteStore::open(folder, warning);
    _exit(3);  // it never touched a -journal: not the kill this case is about
  }
  waitForExit(child, 0);
  ASSERT_GT(fs::file_size(folder / "store.sqlite-journal"), 0u);
}

// kSaved, then a write in rollback-journal mode (a file system without WAL) killed before its
// commit, which is the deletion of the -journal.
void killedInARollbackModeWrite(const fs::path& folder) {
  savedStore(folder);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FailingVfs vfs(FailingVfs::Mode::DieBeforeDeletingJournal);
    sqlite3* db = nullptr;
    if (sqlite3_open((folder / "store.sqlite").c_str(), &db) != SQLITE_OK) _exit(2);
    sqlite3_exec(db, "PRAGMA journal_mode = DELETE; DELETE FROM store", nullptr, nullptr, nullptr);
    _exit(3);
  }
  waitForExit(child, 0);
  ASSERT_GT(fs::file_size(folder / "store.sqlite-journal"), 0u);
}

void patch(const fs::path& file, const std::function<void(std::string&)>& change) {
  std::string bytes = readBytes(file);
  change(bytes);
  writeBytes(file, bytes);
}

void flipMarkedValue(std::string& bytes) {
  const std::string marked = "\x5a\x17\xc0\xde";
  const size_t at = bytes.find(marked);
  ASSERT_NE(at, std::string::npos);
  bytes[at + 3] = static_cast<char>(bytes[at + 3] ^ 0x04);
}

enum class Outcome {
  Kept,           ///< opens with every saved value, no warning
  Dropped,        ///< opens without "Marked", warning names it
  MovedAside,     ///< damaged: kept under a new name, an empty store opens
  Refused,        ///< open fails with the reason, every file as it was
  FreshEmpty,     ///< nothing was saved: an empty store opens, no warning
  UndoneToSaved,  ///< a killed write's -journal is rolled back: kSaved opens, warning says so
  UndoneToEmpty,  ///< the same on a first start: an empty store opens, warning says so
};

struct Case {
  const char* name;
  std::function<void(const fs::path& folder)> make;
  Outcome outcome;
  const char* says;  // part of the warning or error
  std::optional<FailingVfs::Mode> vfs = std::nullopt;
};

const fs::path kFile = "store.sqlite";

std::vector<Case> cases() {
  return {
      {"Truncated",
       [](const fs::path& f) {
         savedStore(f);
         fs::resize_file(f / kFile, 4096 + 100);
       },
       Outcome::MovedAside, "is damaged"},
      {"ZeroedPage",
       [](const fs::path& f) {
         savedStore(f);
         patch(f / kFile, [](std::string& b) { std::fill(b.begin() + 4096, b.begin() + 8192, '\0'); });
       },
       Outcome::MovedAside, "is damaged"},
      {"FlippedHeader",
       [](const fs::path& f) {
         savedStore(f);
         patch(f / kFile, [](std::string& b) { b[3] = static_cast<char>(b[3] ^ 0x20); });
       },
       Outcome::MovedAside, "file is not a database"},
      {"FlippedValue",
       [](const fs::path& f) {
         savedStore(f);
         patch(f / kFile, flipMarkedValue);
       },
       Outcome::Dropped, "1 value failed its checksum and was dropped: \"Marked\"="},
      {"Empty", [](const fs::path& f) { writeBytes(f / kFile, ""); }, Outcome::FreshEmpty, ""},
      {"ForeignFile",
       [](const fs::path& f) { writeBytes(f / kFile, "\x89PNG\r\n\x1a\n" + std::string(5000, '\x7f')); },
       Outcome::MovedAside, "file is not a database"},
      {"ForeignDatabase",
       [](const fs::path& f) { runSql(f / kFile, "CREATE TABLE scores(name TEXT, points REAL)"); },
       Outcome::MovedAside, "unexpected schema"},
      {"StrayWal",
       [](const fs::path& f) {
         savedStore(f);
         writeBytes(f / "store.sqlite-wal", std::string(3000, 'w'));
       },
       Outcome::Kept, ""},
      {"ForeignWal",
       [](const fs::path& f) {
         savedStore(f);
         const fs::path other = f / "other";
         fs::create_directory(other);
         savedOnlyInWal(other);
         fs::copy_file(other / "store.sqlite-wal", f / "store.sqlite-wal");
         fs::remove_all(other);
       },
       Outcome::Kept, ""},
      {"EmptyMainWithLiveWal",
       [](const fs::path& f) {
         savedOnlyInWal(f);
         fs::resize_file(f / kFile, 0);
         fs::remove(f / "store.sqlite-shm");
       },
       Outcome::MovedAside, "it is empty but its journal holds"},
      {"NewerVersion",
       [](const fs::path& f) {
         savedStore(f);
         runSql(f / kFile, "PRAGMA user_version = 9");
       },
       Outcome::Refused, "written by a newer version of the game (schema version 9"},
      {"FirstReleaseFile",
       [](const fs::path& f) {
         runSql(f / kFile,
                "PRAGMA journal_mode = WAL; CREATE TABLE store(key TEXT PRIMARY KEY NOT NULL, "
                "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)) STRICT, WITHOUT "
                "ROWID; INSERT INTO store VALUES ('Coins', 250), ('HighestIndex', 4), ('Marked', 1511506142);"
                "PRAGMA user_version = 1");
       },
       Outcome::Kept, ""},
      {"KilledAtFirstStart", killedAtFirstStart, Outcome::UndoneToEmpty, "store.sqlite-journal, was undone"},
      {"KilledInARollbackModeWrite", killedInARollbackModeWrite, Outcome::UndoneToSaved,
       "store.sqlite-journal, was undone"},
      {"ForeignFileWithJournal",
       [](const fs::path& f) {
         writeBytes(f / kFile, std::string(8192, 'x'));
         writeBytes(f / "store.sqlite-journal", std::string(1000, 'j'));
       },
       Outcome::MovedAside, "has a -journal beside it but the file is not a database"},
      {"ReadOnlyFolder", [](const fs::path&) {}, Outcome::Refused, "unable to open database file",
       FailingVfs::Mode::ReadOnlyFolder},
      {"FullDisk", [](const fs::path&) {}, Outcome::Refused, "database or disk is full",
       FailingVfs::Mode::FullDisk},
  };
}

std::map<std::string, std::string> folderBytes(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (!name.ends_with(".lock")) files[name] = readBytes(entry.path());
  }
  return files;
}

std::string asideName(const std::map<std::string, std::string>& files) {
  for (const auto& [name, bytes] : files)
    if (name.starts_with("store.sqlite.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm")) return name;
  return {};
}

// Every file as it was; at most an empty file where SQLite got as far as creating one, or the
// shared-memory index a reader of a WAL file makes (it holds no data).
void expectLeftAsItWas(const fs::path& folder, const std::map<std::string, std::string>& before) {
  for (const auto& [name, bytes] : folderBytes(folder)) {
    if (before.contains(name)) {
      EXPECT_TRUE(bytes == before.at(name)) << name << " changed";
    } else if (!name.ends_with("-shm")) {
      EXPECT_TRUE(bytes.empty()) << name << " appeared with " << bytes.size() << " bytes";
    }
  }
  for (const auto& [name, bytes] : before) EXPECT_TRUE(fs::exists(folder / name)) << name << " vanished";
}

void expectOutcome(const Case& c, const fs::path& folder, const std::map<std::string, std::string>& before) {
  std::string warning;
  std::optional<FailingVfs> vfs;
  if (c.vfs) vfs.emplace(*c.vfs);
  auto opened = SqliteStore::open(folder, warning);
  vfs.reset();
  const std::string said = opened ? warning : opened.error().message;
  if (c.outcome == Outcome::Refused) {
    ASSERT_FALSE(opened);
    EXPECT_NE(said.find((folder / kFile).string()), std::string::npos) << said;
    expectLeftAsItWas(folder, before);
  } else {
    ASSERT_TRUE(opened) << opened.error().message;
  }
  EXPECT_NE(said.find(c.says), std::string::npos) << said;
  if (!opened) return;
  SqliteStore& store = **opened;
  const std::map<std::string, std::string> after = folderBytes(folder);
  const std::string aside = asideName(after);
  switch (c.outcome) {
    case Outcome::Kept:
      EXPECT_EQ(warning, "");
      EXPECT_EQ(store.list(), kSaved);
      break;
    case Outcome::Dropped:
      EXPECT_EQ(store.list(), (Entries{kSaved[0], kSaved[1]}));
      EXPECT_FALSE(store.hasKey("Marked"));
      break;
    case Outcome::MovedAside:
      ASSERT_NE(aside, "") << said;
      EXPECT_NE(said.find((folder / aside).string()), std::string::npos) << said;
      EXPECT_TRUE(after.at(aside) == before.at("store.sqlite")) << "the copy differs from the damaged file";
      for (const char* side : {"-wal", "-journal"}) {
        if (!before.contains(std::string("store.sqlite") + side)) continue;
        ASSERT_TRUE(after.contains(aside + side)) << side << " was not moved along";
        EXPECT_TRUE(after.at(aside + side) == before.at(std::string("store.sqlite") + side))
            << side << " differs";
      }
      EXPECT_TRUE(store.list().empty());
      break;
    case Outcome::UndoneToSaved:
    case Outcome::UndoneToEmpty:
      EXPECT_EQ(aside, "");
      EXPECT_FALSE(after.contains("store.sqlite-journal"));
      EXPECT_EQ(store.list(), c.outcome == Outcome::UndoneToSaved ? kSaved : Entries{});
      break;
    case Outcome::FreshEmpty:
      EXPECT_EQ(warning, "");
      EXPECT_EQ(aside, "");
      EXPECT_TRUE(store.list().empty());
      break;
    case Outcome::Refused:
      break;
  }
  // Whatever came back works, and a second open finds nothing more to say.
  ASSERT_TRUE(store.setInt("After", 1)) << store.lastError();
  opened->reset();
  std::string again;
  auto reopened = SqliteStore::open(folder, again);
  ASSERT_TRUE(reopened) << reopened.error().message;
  EXPECT_EQ(again, "");
  EXPECT_EQ((*reopened)->getInt("After"), 1);
}

TEST(CorruptStoreTest, EachDamageIsReadKeptAsideOrRefused) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    TempFolder temp;
    c.make(temp.path());
    expectOutcome(c, temp.path(), folderBytes(temp.path()));
  }
}

// The values of an empty main file's journal are not lost: the pair kept aside still holds them.
TEST(CorruptStoreTest, AnEmptyMainFileKeptAsideStillHasItsJournal) {
  TempFolder temp;
  savedOnlyInWal(temp.path());
  const std::string mainBytes = readBytes(temp.path() / kFile);
  fs::resize_file(temp.path() / kFile, 0);
  fs::remove(temp.path() / "store.sqlite-shm");
  std::string warning;
  ASSERT_TRUE(SqliteStore::open(temp.path(), warning));
  const std::string aside = asideName(folderBytes(temp.path()));
  ASSERT_NE(aside, "");
  // Put the main file's header back beside the kept journal: SQLite replays it in full.
  fs::create_directory(temp.path() / "rescue");
  writeBytes(temp.path() / "rescue" / kFile, mainBytes);
  fs::copy_file(temp.path() / (aside + "-wal"), temp.path() / "rescue" / "store.sqlite-wal");
  auto rescued = SqliteStore::open(temp.path() / "rescue", warning);
  ASSERT_TRUE(rescued) << rescued.error().message;
  EXPECT_EQ((*rescued)->list(), kSaved);
}

// A value edited on disk while the store is open (another program, a disk going bad under the
// page cache) is caught at the next read, not only at the next open; a write of another process
// of this game, value and checksum together, reads as that value.
TEST(CorruptStoreTest, AValueChangedOnDiskWhileOpenIsCaughtAtTheNextRead) {
  struct Change {
    const char* what;
    std::string sql;
    std::optional<int> reads;  // nothing: absent, with the checksum named
  };
  const std::vector<Change> changes = {
      {"the value", "UPDATE store SET value = 999 WHERE key = 'Coins'", std::nullopt},
      {"the checksum", "UPDATE store SET sum = sum + 1 WHERE key = 'Coins'", std::nullopt},
      {"one bit of the value", "UPDATE store SET value = 251 WHERE key = 'Coins'", std::nullopt},
      {"value and checksum together",
       "UPDATE store SET value = 999, sum = " + std::to_string(storeValueSum("Coins", 999)) +
           " WHERE key = 'Coins'",
       999},
  };
  for (const Change& c : changes) {
    TempFolder temp;
    savedStore(temp.path());
    std::string warning;
    auto store = SqliteStore::open(temp.path(), warning);
    ASSERT_TRUE(store) << store.error().message;
    ASSERT_EQ((*store)->getInt("Coins", -1), 250) << c.what;
    runSql(temp.path() / kFile, c.sql);
    EXPECT_EQ((*store)->getInt("Coins", -1), c.reads.value_or(-1)) << c.what;
    EXPECT_EQ((*store)->hasKey("Coins"), c.reads.has_value()) << c.what;
    if (!c.reads) {
      EXPECT_NE((*store)->lastError().find("failed its checksum"), std::string::npos) << c.what;
    }
  }
}

// The checksum covers every bit of the value and of the key: no single flip keeps it.
TEST(CorruptStoreTest, TheChecksumCoversEveryByteOfTheValueAndTheKey) {
  struct Row {
    const char* key;
    int value;
  };
  for (const Row& r : std::vector<Row>{{"Coins", 250}, {"Marked", kMarked}, {"", 0}, {"HighestIndex", -1}}) {
    const std::int64_t sum = storeValueSum(r.key, r.value);
    for (int bit = 0; bit < 32; ++bit) {
      const int flipped = static_cast<int>(static_cast<std::uint32_t>(r.value) ^ (1u << bit));
      EXPECT_NE(storeValueSum(r.key, flipped), sum) << r.key << " value bit " << bit;
    }
    const std::string key = r.key;
    for (size_t i = 0; i < key.size(); ++i)
      for (int bit = 0; bit < 8; ++bit) {
        std::string changed = key;
        changed[i] = static_cast<char>(changed[i] ^ (1 << bit));
        EXPECT_NE(storeValueSum(changed, r.value), sum) << r.key << " key byte " << i << " bit " << bit;
      }
  }
}

// Single bit flips anywhere in the data pages: each one is caught (the file moved aside, or the
// value dropped with a warning) or harmless; no value ever reads back changed without a word.
TEST(CorruptStoreTest, NoBitFlipChangesAValueSilently) {
  TempFolder temp;
  const fs::path folder = temp.path() / "saved";
  Entries saved;
  for (int i = 0; i < 60; ++i) saved.emplace_back("key " + std::to_string(i), i * 7919 - 100000);
  {
    std::string warning;
    auto store = SqliteStore::open(folder, warning);
    ASSERT_TRUE(store) << store.error().message;
    for (const auto& [key, value] : saved) ASSERT_TRUE((*store)->setInt(key, value));
  }
  std::sort(saved.begin(), saved.end());
  const std::string pristine = readBytes(folder / kFile);
  ASSERT_GT(pristine.size(), 4096u);
  std::mt19937 random(13);
  std::uniform_int_distribution<size_t> offset(4096, pristine.size() - 1);
  std::uniform_int_distribution<int> bit(0, 7);
  int caught = 0;
  for (int flip = 0; flip < 200; ++flip) {
    const fs::path trial = temp.path() / ("flip " + std::to_string(flip));
    fs::create_directory(trial);
    std::string bytes = pristine;
    const size_t at = offset(random);
    bytes[at] = static_cast<char>(bytes[at] ^ (1 << bit(random)));
    writeBytes(trial / kFile, bytes);
    std::string warning;
    auto store = SqliteStore::open(trial, warning);
    ASSERT_TRUE(store) << "flip at byte " << at << ": " << store.error().message;
    const Entries read = (*store)->list();
    for (const auto& entry : read)
      ASSERT_TRUE(std::binary_search(saved.begin(), saved.end(), entry))
          << "flip at byte " << at << " changed \"" << entry.first << "\" to " << entry.second << " silently";
    if (read.size() != saved.size()) {
      EXPECT_NE(warning, "") << "flip at byte " << at << " lost values without a warning";
      ++caught;
    }
    store->reset();
    fs::remove_all(trial);
  }
  EXPECT_GT(caught, 0) << "no flip reached a value: the offsets miss the data pages";
}

}  // namespace
}  // namespace ra::test
