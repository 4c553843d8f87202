// The store file's format: what a usable file looks like, making a new one, and moving a damaged
// one out of the way. Damaged files are only ever renamed, never rewritten or deleted, so their
// contents can still be rescued by hand.
// Private to platform/store.
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

struct sqlite3;

namespace ra {

/// Outcome of checking an opened store file.
struct StoreFileCheck {
  bool ok = true;
  bool damaged = false;  ///< the contents are unusable (as opposed to the file being unreachable)
  std::string problem;   ///< what is wrong, without the file name
};

/// Looks at an existing store file (schema, integrity) through a read-only connection of its
/// own, so a damaged file and its -wal stay exactly as they are. A missing or empty file passes,
/// unless a -wal with contents lies beside it. A hot -journal (a process killed inside a write)
/// is first rolled back, which restores the file as it was before that write. A symbolic link at
/// the file's name or a side file's fails the check (not as damage).
StoreFileCheck checkStoreFile(const std::filesystem::path& file);

/// True when a -journal with contents lies beside `file`.
bool hasJournal(const std::filesystem::path& file);

/// Switches the file behind `db` to WAL with full sync, creates the table in a new file and adds
/// checksums to a first-release one. Values whose checksum fails are deleted and named in
/// `dropped`. `db` is not kept.
StoreFileCheck setUpStoreFile(sqlite3* db, std::vector<std::string>& dropped);

/// The checksum stored beside each value.
std::int64_t storeValueSum(std::string_view key, int value);

/// Renames `file` and its -wal/-shm/-journal to "<file>.corrupt-<UTC time>" (plus "-2", "-3"... if that
/// name is taken; nothing is overwritten). All or nothing. Returns the new name of `file`.
Result<std::filesystem::path> moveStoreFileAside(const std::filesystem::path& file);

}  // namespace ra
