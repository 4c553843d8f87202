#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <optional>
#include <string>
#include <utility>

#include "platform/store/StoreFile.h"
#include "platform/store/StoreLock.h"

namespace ra {

namespace fs = std::filesystem;

namespace {

// The store tool may write while the game runs, and openers queue behind one another's set-up.
constexpr int kBusyTimeoutMs = 5000;
constexpr int kLockWaitMs = 10000;

// Resets a reused statement on every way out, so the next call starts clean and no read
// transaction is left open (which would stop WAL checkpoints).
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : stmt_(stmt) {}
  ~StatementUse() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* stmt_;
};

int bindKey(sqlite3_stmt* stmt, std::string_view key) {
  if (key.size() > static_cast<size_t>(INT_MAX)) return SQLITE_TOOBIG;
  // An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
  return sqlite3_bind_text(stmt, 1, key.data() ? key.data() : "", static_cast<int>(key.size()),
                           SQLITE_STATIC);
}

// Keys in messages are cut short: a message is for a log line, not for dumping data.
std::string inQuotes(std::string_view key) {
  constexpr size_t kShown = 60;
  if (key.size() <= kShown) return "\"" + std::string(key) + "\"";
  return "\"" + std::string(key.substr(0, kShown)) + "...\"";
}

}  // namespace

struct SqliteStore::Attempt {
  std::unique_ptr<SqliteStore> store;
  bool damaged = false;
  std::string problem;  // what is wrong, without the file name
  std::vector<std::string> dropped;  // values whose checksum failed
  bool undone = false;               // a -journal of a killed write was rolled back or dropped
};

namespace {

std::string droppedNote(const std::vector<std::string>& dropped) {
  if (dropped.empty()) return {};
  constexpr size_t kNamed = 5;
  std::string note = std::to_string(dropped.size()) + " value" + (dropped.size() == 1 ? "" : "s") +
                     " failed " + (dropped.size() == 1 ? "its" : "their") + " checksum and " +
                     (dropped.size() == 1 ? "was" : "were") + " dropped: ";
  for (size_t i = 0; i < dropped.size() && i < kNamed; ++i) note += (i ? ", " : "") + dropped[i];
  if (dropped.size() > kNamed) note += ", ...";
  return note;
}

// What opening did beyond opening, for the one warning the caller logs.
std::string recoveryNote(const fs::path& file, bool undone, const std::vector<std::string>& dropped) {
  std::string note;
  if (undone)
    note = "a process was stopped in the middle of a write; its unfinished change, recorded in " +
           file.string() + "-journal, was undone and the values saved before it are kept";
  const std::string lost = droppedNote(dropped);
  if (!lost.empty()) note += (note.empty() ? "" : "; ") + lost;
  return note.empty() ? note : "store " + file.string() + ": " + note;
}

}  // namespace

SqliteStore::SqliteStore(sqlite3* db, fs::path file) : db_(db), file_(std::move(file)) {}

SqliteStore::~SqliteStore() {
  for (sqlite3_stmt* stmt : {get_, set_, delete_, deleteAll_, list_}) sqlite3_finalize(stmt);
  sqlite3_close_v2(db_);
}

Result<std::unique_ptr<SqliteStore>> SqliteStore::open(const fs::path& folder, std::string& warning) {
  warning.clear();
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) return makeError("cannot create save folder " + folder.string() + ": " + ec.message());
  // The folder may be a link; the store's own names may not (SQLite opens them with no-follow,
  // which refuses a link anywhere in the path, so the path is made free of them first).
  const fs::path real = fs::canonical(folder, ec);
  if (ec) return makeError("cannot find save folder " + folder.string() + ": " + ec.message());
  const fs::path file = real / kFileName;
  // Checking, moving a damaged file aside and creating the new one happen under one lock, so two
  // processes meeting the same damage cannot each recover it (the second moving the first's new
  // file aside, with the values already written there).
  Result<StoreLock> lock = StoreLock::take(file, kLockWaitMs);
  if (!lock) return makeError("cannot open store " + file.string() + ": " + lock.error().message);
  Attempt first = tryOpen(file);
  if (first.store) {
    warning = recoveryNote(file, first.undone, first.dropped);
    return std::move(first.store);
  }
  if (!first.damaged) return makeError("cannot open store " + file.string() + ": " + first.problem);

  const std::string what = "store " + file.string() + " is damaged (" + first.problem + ")";
  Result<fs::path> aside = moveStoreFileAside(file);
  if (!aside) return makeError(what + " and could not be moved aside: " + aside.error().message);
  Attempt fresh = tryOpen(file);
  if (!fresh.store) {
    return makeError(what + "; moved it to " + aside->string() +
                     " but could not create a new store: " + fresh.problem);
  }
  warning = what + "; moved it to " + aside->string() + " and started an empty store";
  return std::move(fresh.store);
}

SqliteStore::Attempt SqliteStore::tryOpen(const fs::path& file) {
  const bool journal = hasJournal(file);
  const StoreFileCheck existing = checkStoreFile(file);
  if (!existing.ok) return {nullptr, existing.damaged, existing.problem, {}};
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
  // The store owns the handle from here on, so every early return closes it.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, file));
  if (rc != SQLITE_OK) return {nullptr, false, sqlite3_errmsg(db), {}};
  sqlite3_extended_result_codes(db, 1);
  // The store tool may write while the game runs; wait for its short transactions.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  std::vector<std::string> dropped;
  const StoreFileCheck check = setUpStoreFile(db, dropped);
  if (!check.ok) return {nullptr, check.damaged, check.problem, {}};
  if (!store->prepareStatements()) return {nullptr, false, store->lastError_, {}};
  // Set up is a write in rollback mode, so a journal still there now is not a killed write's.
  return {std::move(store), false, {}, std::move(dropped), journal && !hasJournal(file)};
}

bool SqliteStore::prepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&get_, "SELECT value, sum FROM store WHERE key = ?1"},
      {&set_,
       "INSERT INTO store(key, value, sum) VALUES (?1, ?2, ?3) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value, sum = excluded.sum"},
      {&delete_, "DELETE FROM store WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM store"},
      {&list_, "SELECT key, value, sum FROM store ORDER BY key"},
  };
  for (const auto& [stmt, sql] : statements) {
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, stmt, nullptr) != SQLITE_OK) {
      lastError_ = std::string("cannot prepare a statement: ") + sqlite3_errmsg(db_);
      return false;
    }
  }
  return true;
}

void SqliteStore::fail(const std::string& what) const {
  lastError_ = "store " + file_.string() + ": cannot " + what + ": " + sqlite3_errmsg(db_);
}

// The value in the current row of `stmt` (value, sum at `column`, `column` + 1), or nothing when it
// is out of range or its checksum fails; either way the reason goes to lastError_ and the key
// reads as absent.
std::optional<int> SqliteStore::rowValue(sqlite3_stmt* stmt, int column, std::string_view key) const {
  // The table's CHECK keeps values in range; this guards against a hand-edited file.
  const sqlite3_int64 value = sqlite3_column_int64(stmt, column);
  if (value < INT_MIN || value > INT_MAX) {
    lastError_ = "store " + file_.string() + ": value of " + inQuotes(key) + " is out of range";
    return std::nullopt;
  }
  if (storeValueSum(key, static_cast<int>(value)) != sqlite3_column_int64(stmt, column + 1)) {
    lastError_ = "store " + file_.string() + ": value of " + inQuotes(key) +
                 " failed its checksum (changed on disk); it reads as absent";
    return std::nullopt;
  }
  return static_cast<int>(value);
}

std::optional<int> SqliteStore::lookUp(std::string_view key) const {
  lastError_.clear();
  StatementUse use(get_);
  int rc = bindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) return rowValue(get_, 0, key);
  if (rc != SQLITE_DONE) fail("read " + inQuotes(key));
  return std::nullopt;
}

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
  return lookUp(key).value_or(defaultValue);
}

bool SqliteStore::hasKey(std::string_view key) const { return lookUp(key).has_value(); }

bool SqliteStore::put(std::string_view key, int value) {
  StatementUse use(set_);
  int rc = bindKey(set_, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_, 3, storeValueSum(key, value));
  if (rc == SQLITE_OK) rc = sqlite3_step(set_);
  if (rc == SQLITE_DONE) return true;
  fail("write " + inQuotes(key));
  return false;
}

bool SqliteStore::remove(std::string_view key) {
  StatementUse use(delete_);
  int rc = bindKey(delete_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
  if (rc == SQLITE_DONE) return true;
  fail("delete " + inQuotes(key));
  return false;
}

bool SqliteStore::setInt(std::string_view key, int value) {
  lastError_.clear();
  return put(key, value);
}

bool SqliteStore::deleteKey(std::string_view key) {
  lastError_.clear();
  return remove(key);
}

bool SqliteStore::commit(std::span<const StoreWrite> writes) {
  lastError_.clear();
  // IMMEDIATE takes the write lock up front, so a busy store fails here and not half way through.
  if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail("start a change of " + std::to_string(writes.size()) + " keys");
    return false;
  }
  bool ok = true;
  for (const StoreWrite& write : writes) {
    ok = write.value ? put(write.key, *write.value) : remove(write.key);
    if (!ok) break;
  }
  if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
    fail("commit a change of " + std::to_string(writes.size()) + " keys");
    ok = false;
  }
  // A failed statement or commit may leave the transaction open; undoing it drops every write.
  if (!ok && !sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return ok;
}

bool SqliteStore::deleteAll() {
  lastError_.clear();
  StatementUse use(deleteAll_);
  if (sqlite3_step(deleteAll_) == SQLITE_DONE) return true;
  fail("delete all keys");
  return false;
}

std::vector<std::pair<std::string, int>> SqliteStore::list() const {
  lastError_.clear();
  StatementUse use(list_);
  std::vector<std::pair<std::string, int>> entries;
  int rc;
  while ((rc = sqlite3_step(list_)) == SQLITE_ROW) {
    // Keys may hold any bytes, NUL included, so take the length from SQLite.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(list_, 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(list_, 0)));
    if (const std::optional<int> value = rowValue(list_, 1, key)) entries.emplace_back(std::move(key), *value);
  }
  if (rc != SQLITE_DONE) {
    fail("list keys");
    entries.clear();  // a partial listing would read as a complete one
  }
  return entries;
}

}  // namespace ra
