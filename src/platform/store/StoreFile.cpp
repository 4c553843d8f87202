#include "platform/store/StoreFile.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

namespace ra {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSchemaVersion = "2";
constexpr int kBusyTimeoutMs = 5000;
// STRICT with a CHECK keeps every stored value a 32-bit integer, whoever writes the file; `sum`
// (storeValueSum of key and value) catches a value that changed on disk, which SQLite itself
// would hand back without a word.
constexpr const char* kTable =
    "store(key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647), "
    "sum INTEGER NOT NULL) STRICT, WITHOUT ROWID";
// The first release's table, without the checksum; migrated on open.
constexpr const char* kTableV1 =
    "store(key TEXT PRIMARY KEY NOT NULL, "
    "value INTEGER NOT NULL CHECK (value BETWEEN -2147483648 AND 2147483647)) "
    "STRICT, WITHOUT ROWID";

bool isDamage(int rc) {
  const int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

StoreFileCheck failure(sqlite3* db, int rc, const std::string& doing) {
  return {false, isDamage(rc), doing + ": " + sqlite3_errmsg(db)};
}

StoreFileCheck damage(std::string problem) { return {false, true, std::move(problem)}; }

// Runs `sql` and collects the first column of every row as text.
int queryColumn(sqlite3* db, const std::string& sql, std::vector<std::string>& rows) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    rows.emplace_back(text ? text : "");
  }
  sqlite3_finalize(stmt);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string joined(const std::vector<std::string>& rows) {
  std::string out;
  for (const std::string& row : rows) out += (out.empty() ? "" : "; ") + row;
  return out;
}

// Reads the schema; `empty` tells a brand-new (or zero-length) file from a used one, `old` a
// first-release file that still needs its checksums.
StoreFileCheck checkSchema(sqlite3* db, bool& empty, bool& old) {
  std::vector<std::string> objects, version;
  int rc = queryColumn(db, "SELECT IFNULL(sql, name) FROM sqlite_schema", objects);
  if (rc == SQLITE_OK) rc = queryColumn(db, "PRAGMA user_version", version);
  if (rc != SQLITE_OK) return failure(db, rc, "cannot read its schema");
  empty = objects.empty() && version == std::vector<std::string>{"0"};
  old = false;
  if (empty) return {};
  // A later game's store is sound data this one cannot read: keep it whole and write nothing,
  // so going back to the older game does not throw the progress away.
  if (version.size() == 1 && std::atoll(version[0].c_str()) > std::atoll(kSchemaVersion))
    return {false, false,
            "it was written by a newer version of the game (schema version " + version[0] + ", this one reads " +
                kSchemaVersion + "); it is kept as it is and nothing is written to it"};
  old = version == std::vector<std::string>{"1"} &&
        objects == std::vector<std::string>{std::string("CREATE TABLE ") + kTableV1};
  if (old) return {};
  if (objects != std::vector<std::string>{std::string("CREATE TABLE ") + kTable}) {
    return damage("unexpected schema: " + joined(objects));
  }
  if (version != std::vector<std::string>{kSchemaVersion}) {
    return damage("schema version " + joined(version) + ", expected " + kSchemaVersion);
  }
  return {};
}

StoreFileCheck checkIntegrity(sqlite3* db) {
  std::vector<std::string> rows;
  // The first few findings are enough to tell the user what broke.
  const int rc = queryColumn(db, "PRAGMA integrity_check(5)", rows);
  if (rc != SQLITE_OK) return failure(db, rc, "integrity check");
  if (rows != std::vector<std::string>{"ok"}) return damage("integrity check: " + joined(rows));
  return {};
}

StoreFileCheck exec(sqlite3* db, const std::string& sql, const std::string& doing) {
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
  return rc == SQLITE_OK ? StoreFileCheck{} : failure(db, rc, doing);
}

// Runs `body` in an immediate transaction: two processes may meet an empty or old file at once.
StoreFileCheck inTransaction(sqlite3* db, const std::string& body, const std::string& doing) {
  StoreFileCheck check = exec(db, "BEGIN IMMEDIATE; " + body + "; COMMIT", doing);
  if (!check.ok) sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
  return check;
}

StoreFileCheck createSchema(sqlite3* db) {
  return inTransaction(db,
                       std::string("CREATE TABLE IF NOT EXISTS ") + kTable + "; PRAGMA user_version = " +
                           kSchemaVersion,
                       "cannot create the table");
}

void sumFunction(sqlite3_context* context, int, sqlite3_value** args) {
  const auto* key = reinterpret_cast<const char*>(sqlite3_value_text(args[0]));
  const auto length = static_cast<size_t>(sqlite3_value_bytes(args[0]));
  const sqlite3_int64 value = sqlite3_value_int64(args[1]);
  sqlite3_result_int64(context, storeValueSum(std::string_view(key ? key : "", length), static_cast<int>(value)));
}

// Gives a first-release table its checksums in one transaction; a kill part way leaves the old file.
StoreFileCheck migrateFromV1(sqlite3* db) {
  const int rc = sqlite3_create_function_v2(db, "store_sum", 2, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                            sumFunction, nullptr, nullptr, nullptr);
  if (rc != SQLITE_OK) return failure(db, rc, "cannot add checksums");
  return inTransaction(db,
                       std::string("ALTER TABLE store RENAME TO store_v1; CREATE TABLE ") + kTable +
                           "; INSERT INTO store SELECT key, value, store_sum(key, value) FROM store_v1"
                           "; DROP TABLE store_v1; PRAGMA user_version = " +
                           kSchemaVersion,
                       "cannot add checksums");
}

// Deletes the rows whose checksum fails, naming them in `dropped` ("key"=value).
StoreFileCheck dropFailedValues(sqlite3* db, std::vector<std::string>& dropped) {
  sqlite3_stmt* stmt = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value, sum FROM store", -1, &stmt, nullptr);
  if (rc != SQLITE_OK) return failure(db, rc, "cannot read its values");
  std::vector<std::string> keys;
  while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    std::string key(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    const sqlite3_int64 value = sqlite3_column_int64(stmt, 1);
    if (storeValueSum(key, static_cast<int>(value)) == sqlite3_column_int64(stmt, 2)) continue;
    dropped.push_back("\"" + key.substr(0, 60) + "\"=" + std::to_string(value));
    keys.push_back(std::move(key));
  }
  sqlite3_finalize(stmt);
  if (rc != SQLITE_DONE) return failure(db, rc, "cannot read its values");
  for (const std::string& key : keys) {
    rc = sqlite3_prepare_v2(db, "DELETE FROM store WHERE key = ?1", -1, &stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (rc == SQLITE_OK) rc = sqlite3_step(stmt);
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) return failure(db, rc, "cannot drop a value whose checksum fails");
  }
  return {};
}

std::string utcStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

// The files SQLite keeps beside the store: moved, checked for links and kept together with it.
constexpr const char* kSideFiles[] = {"-wal", "-shm", "-journal"};

bool anyExists(const std::string& base) {
  std::error_code ec;
  if (fs::exists(fs::symlink_status(base, ec))) return true;
  for (const char* suffix : kSideFiles) {
    if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
  }
  return false;
}

// Makes the renames themselves survive a power cut.
void syncFolder(const fs::path& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// A link at the store's own names would have the game read or write a file elsewhere (the folder
// itself may be a link: the store opens it by its real path).
StoreFileCheck refuseLinks(const fs::path& file) {
  const auto linked = [](const fs::path& name) {
    std::error_code ec;
    return fs::is_symlink(fs::symlink_status(name, ec));
  };
  const auto refused = [](const fs::path& name) {
    return StoreFileCheck{false, false,
                          name.string() + " is a symbolic link; the store is not read or written through it"};
  };
  if (linked(file)) return refused(file);
  for (const char* suffix : kSideFiles)
    if (linked(file.string() + suffix)) return refused(file.string() + suffix);
  return {};
}

bool hasDatabaseHeader(const fs::path& file) {
  static constexpr char kHeader[] = "SQLite format 3";  // with its NUL: the file's first 16 bytes
  char bytes[sizeof kHeader] = {};
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return false;
  const ssize_t n = ::pread(fd, bytes, sizeof bytes, 0);
  ::close(fd);
  return n == ssize_t(sizeof bytes) && std::memcmp(bytes, kHeader, sizeof bytes) == 0;
}

// A process killed inside a write in rollback-journal mode (the switch to WAL on a new file is one)
// leaves a hot -journal. Only a writing connection can undo it, which brings back the file as it
// was before that write; a read-only one fails with "attempt to write a readonly database".
StoreFileCheck rollBackJournal(const fs::path& file) {
  if (!hasJournal(file)) return {};
  std::error_code ec;
  if (fs::file_size(file, ec) == 0 || ec) return {};  // SQLite drops the journal of an empty file
  // Rolling back writes into the file; one that is not a database at all is kept as it is instead.
  if (!hasDatabaseHeader(file)) return damage("it has a -journal beside it but the file is not a database");
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOFOLLOW, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    rc = sqlite3_exec(db, "SELECT count(*) FROM sqlite_schema", nullptr, nullptr, nullptr);
  }
  const StoreFileCheck check = rc == SQLITE_OK
                                   ? StoreFileCheck{}
                                   : failure(db, rc, "cannot undo the unfinished write in its -journal");
  sqlite3_close_v2(db);
  return check;
}

}  // namespace

std::int64_t storeValueSum(std::string_view key, int value) {
  // FNV-1a over the key, a separator and the value's bytes: any flipped bit of either changes it.
  std::uint64_t hash = 14695981039346656037ull;
  const auto mix = [&hash](unsigned char byte) { hash = (hash ^ byte) * 1099511628211ull; };
  for (const char c : key) mix(static_cast<unsigned char>(c));
  mix(0xff);
  const auto bits = static_cast<std::uint32_t>(value);
  for (int shift = 0; shift < 32; shift += 8) mix(static_cast<unsigned char>(bits >> shift));
  return static_cast<std::int64_t>(hash);
}

StoreFileCheck checkStoreFile(const fs::path& file) {
  if (StoreFileCheck links = refuseLinks(file); !links.ok) return links;
  if (StoreFileCheck journal = rollBackJournal(file); !journal.ok) return journal;
  std::error_code ec;
  const auto size = fs::file_size(file, ec);
  if (ec || size == 0) {
    // SQLite deletes the journal of an empty or missing main file, and with it every value
    // committed there since the last checkpoint: such a pair is kept aside instead.
    std::error_code walEc;
    const auto wal = fs::file_size(file.string() + "-wal", walEc);
    if (!walEc && wal > 0)
      return damage(std::string(ec ? "it is missing" : "it is empty") + " but its journal holds " +
                    std::to_string(wal) + " bytes");
    return {};  // nothing there yet; opening for writing will tell the rest
  }
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOFOLLOW, nullptr);
  StoreFileCheck check;
  if (rc != SQLITE_OK) {
    check = failure(db, rc, "cannot read it");
  } else {
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    bool empty = false, old = false;
    check = checkSchema(db, empty, old);
    if (check.ok && !empty) check = checkIntegrity(db);
  }
  sqlite3_close_v2(db);
  return check;
}

bool hasJournal(const fs::path& file) {
  std::error_code ec;
  const auto size = fs::file_size(file.string() + "-journal", ec);
  return !ec && size > 0;
}

StoreFileCheck setUpStoreFile(sqlite3* db, std::vector<std::string>& dropped) {
  // Where WAL is unavailable SQLite keeps its rollback journal: slower, just as durable.
  std::vector<std::string> mode;
  const int rc = queryColumn(db, "PRAGMA journal_mode = WAL", mode);
  if (rc != SQLITE_OK) return failure(db, rc, "cannot set the journal mode");
  StoreFileCheck check = exec(db, "PRAGMA synchronous = FULL", "cannot set synchronous writes");
  bool empty = false, old = false;
  if (check.ok) check = checkSchema(db, empty, old);
  if (check.ok && empty) check = createSchema(db);
  if (check.ok && old) check = migrateFromV1(db);
  if (check.ok && (empty || old)) check = checkSchema(db, empty, old);
  if (check.ok && (empty || old)) return {false, false, "the new table did not appear"};
  if (check.ok) check = dropFailedValues(db, dropped);
  return check;
}

Result<fs::path> moveStoreFileAside(const fs::path& file) {
  const std::string base = file.string() + ".corrupt-" + utcStamp();
  std::string target = base;
  for (int n = 2; anyExists(target); ++n) target = base + "-" + std::to_string(n);

  // The main file goes last: a -wal left behind would be replayed into the new empty store.
  std::vector<std::pair<fs::path, fs::path>> moved;
  for (const char* suffix : {"-wal", "-shm", "-journal", ""}) {
    const fs::path from = file.string() + suffix;
    const fs::path to = target + suffix;
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(from, ec))) continue;
    fs::rename(from, to, ec);
    if (ec) {
      const std::string why = ec.message();
      for (const auto& [was, now] : moved) fs::rename(now, was, ec);
      return makeError("cannot rename " + from.string() + " to " + to.string() + ": " + why);
    }
    moved.emplace_back(from, to);
  }
  syncFolder(file.parent_path());
  return fs::path(target);
}

}  // namespace ra
