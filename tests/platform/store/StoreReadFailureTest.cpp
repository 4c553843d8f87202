// A read that fails reports itself the way a failed write does: the default comes back and
// lastError() names the store's file, so the log line tells the player's support where to look.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <string>

#include "platform/store/SqliteStore.h"
#include "support/TempFolder.h"

namespace ra {
namespace {

// Another connection takes the table away under the open store: every later read fails.
void dropTheTable(const std::filesystem::path& file) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, "DROP TABLE store", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

TEST(StoreReadFailure, EveryReadNamesTheFileAndReturnsItsDefault) {
  struct Case {
    const char* read;
    std::function<bool(SqliteStore&)> readsAsFailed;  // the read's result is the one for "nothing"
  };
  const Case cases[] = {
      {"getInt", [](SqliteStore& s) { return s.getInt("Coins", -3) == -3; }},
      {"hasKey", [](SqliteStore& s) { return !s.hasKey("Coins"); }},
      {"list", [](SqliteStore& s) { return s.list().empty(); }},
  };
  for (const Case& c : cases) {
    test::TempFolder temp;
    std::string warning;
    auto opened = SqliteStore::open(temp.path(), warning);
    ASSERT_TRUE(opened) << opened.error().message;
    SqliteStore& store = **opened;
    ASSERT_TRUE(store.setInt("Coins", 5)) << store.lastError();
    dropTheTable(store.file());

    EXPECT_TRUE(c.readsAsFailed(store)) << c.read;
    const std::string error = store.lastError();
    EXPECT_NE(error.find(store.file().string()), std::string::npos) << c.read << ": " << error;
    EXPECT_NE(error.find("cannot"), std::string::npos) << c.read << ": " << error;
  }
}

}  // namespace
}  // namespace ra
