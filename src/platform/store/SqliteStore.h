// The store on disk: one SQLite file per save folder. Every write, and every commit of several, is
// its own transaction (WAL journal, synchronous=FULL), so a value is on disk when setInt or commit
// returns true and a killed process loses nothing it was told was saved, nor keeps half a commit.
// A damaged file is never deleted: it is moved aside and the game starts over with an empty store,
// telling the caller what happened.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/store/Store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace ra {

/// Store backed by "<folder>/store.sqlite". Not shared between threads; other processes
/// (the `ropearm store` tool) may use the same file at the same time.
class SqliteStore final : public Store {
 public:
  /// Name of the database file inside the save folder.
  static constexpr const char* kFileName = "store.sqlite";

  /// Opens the store in `folder`, creating the folder and an empty store when missing.
  /// A file that is not a database, has another schema or fails its integrity check is moved to
  /// "store.sqlite.corrupt-<UTC time>" (with its -wal, -shm and -journal) and an empty store is
  /// opened in its place: the call then succeeds and `warning` names the file, the fault and the
  /// new name. A -journal left by a write killed in rollback mode is rolled back, and values whose
  /// checksum fails are dropped, each said in `warning`; it is cleared otherwise. Concurrent
  /// openers take turns under "store.sqlite.lock", so a damaged file is recovered once. Fails
  /// (nothing moved or created) when the folder or file cannot be used at all, e.g. no permission
  /// or a symbolic link at one of the store's names (the folder may be one; it is opened by its
  /// real path, which file() gives). No reference to `folder` is kept.
  static Result<std::unique_ptr<SqliteStore>> open(const std::filesystem::path& folder, std::string& warning);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  int getInt(std::string_view key, int defaultValue = 0) const override;
  bool setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  bool deleteKey(std::string_view key) override;
  bool commit(std::span<const StoreWrite> writes) override;
  bool deleteAll() override;
  std::vector<std::pair<std::string, int>> list() const override;
  const std::string& lastError() const override { return lastError_; }

  /// The database file this store writes.
  const std::filesystem::path& file() const { return file_; }

 private:
  struct Attempt;
  SqliteStore(sqlite3* db, std::filesystem::path file);
  static Attempt tryOpen(const std::filesystem::path& file);
  bool prepareStatements();
  std::optional<int> lookUp(std::string_view key) const;
  // One statement each, inside whatever transaction is open; the reason of a failure is kept.
  bool put(std::string_view key, int value);
  bool remove(std::string_view key);
  std::optional<int> rowValue(sqlite3_stmt* stmt, int column, std::string_view key) const;
  void fail(const std::string& what) const;

  sqlite3* db_ = nullptr;
  sqlite3_stmt* get_ = nullptr;
  sqlite3_stmt* set_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  sqlite3_stmt* list_ = nullptr;
  std::filesystem::path file_;
  // Reads are const but may still fail (I/O error); their reason is kept for the caller's log.
  mutable std::string lastError_;
};

}  // namespace ra
