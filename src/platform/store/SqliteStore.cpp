#include "platform/store/SqliteStore.h"

#include <sqlite3.h>

#include <cassert>
#include <climits>
#include <utility>

#include "platform/store/StoreFile.h"

namespace ra {

namespace fs = std::filesystem;

namespace {

constexpr int kBusyTimeoutMs = 2000;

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
};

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
  const fs::path file = folder / kFileName;
  Attempt first = tryOpen(file);
  if (first.store) return std::move(first.store);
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
  const StoreFileCheck existing = checkStoreFile(file);
  if (!existing.ok) return {nullptr, existing.damaged, existing.problem};
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The store owns the handle from here on, so every early return closes it.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, file));
  if (rc != SQLITE_OK) return {nullptr, false, sqlite3_errmsg(db)};
  sqlite3_extended_result_codes(db, 1);
  // The store tool may write while the game runs; wait for its short transactions.
  sqlite3_busy_timeout(db, kBusyTimeoutMs);

  const StoreFileCheck check = setUpStoreFile(db);
  if (!check.ok) return {nullptr, check.damaged, check.problem};
  if (!store->prepareStatements()) return {nullptr, false, store->lastError_};
  return {std::move(store), false, {}};
}

bool SqliteStore::prepareStatements() {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&get_, "SELECT value FROM store WHERE key = ?1"},
      {&set_,
       "INSERT INTO store(key, value) VALUES (?1, ?2) "
       "ON CONFLICT(key) DO UPDATE SET value = excluded.value"},
      {&delete_, "DELETE FROM store WHERE key = ?1"},
      {&deleteAll_, "DELETE FROM store"},
      {&list_, "SELECT key, value FROM store ORDER BY key"},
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

int SqliteStore::getInt(std::string_view key, int defaultValue) const {
  lastError_.clear();
  StatementUse use(get_);
  int rc = bindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc == SQLITE_ROW) {
    // The table's CHECK keeps values in range; this guards against a hand-edited file.
    const sqlite3_int64 value = sqlite3_column_int64(get_, 0);
    if (value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
    lastError_ = "store " + file_.string() + ": value of " + inQuotes(key) + " is out of range";
    return defaultValue;
  }
  if (rc != SQLITE_DONE) fail("read " + inQuotes(key));
  return defaultValue;
}

bool SqliteStore::hasKey(std::string_view key) const {
  lastError_.clear();
  StatementUse use(get_);
  int rc = bindKey(get_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(get_);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) fail("read " + inQuotes(key));
  return rc == SQLITE_ROW;
}

bool SqliteStore::setInt(std::string_view key, int value) {
  lastError_.clear();
  StatementUse use(set_);
  int rc = bindKey(set_, key);
  if (rc == SQLITE_OK) rc = sqlite3_bind_int64(set_, 2, value);
  if (rc == SQLITE_OK) rc = sqlite3_step(set_);
  if (rc == SQLITE_DONE) return true;
  fail("write " + inQuotes(key));
  return false;
}

bool SqliteStore::deleteKey(std::string_view key) {
  lastError_.clear();
  StatementUse use(delete_);
  int rc = bindKey(delete_, key);
  if (rc == SQLITE_OK) rc = sqlite3_step(delete_);
  if (rc == SQLITE_DONE) return true;
  fail("delete " + inQuotes(key));
  return false;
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
    const sqlite3_int64 value = sqlite3_column_int64(list_, 1);
    if (value < INT_MIN || value > INT_MAX) {  // see getInt
      lastError_ = "store " + file_.string() + ": value of " + inQuotes(key) + " is out of range";
      continue;
    }
    entries.emplace_back(std::move(key), static_cast<int>(value));
  }
  if (rc != SQLITE_DONE) {
    fail("list keys");
    entries.clear();  // a partial listing would read as a complete one
  }
  return entries;
}

}  // namespace ra
