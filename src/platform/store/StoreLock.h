// The store's open lock: a sidecar "<file>.lock" held with flock while a process checks, recovers
// or sets up the store file, so only one process at a time can move a damaged file aside and
// create the new one. A second opener waits and then finds the sound new file.
// Private to platform/store.
#pragma once
#include <filesystem>

#include "platform/core/Result.h"

namespace ra {

class StoreLock {
 public:
  /// Takes the exclusive lock beside `file`, waiting up to `waitMs`. A folder where the lock file
  /// cannot be created (read-only) gives an unheld lock: nobody can recover a file there anyway.
  /// Fails when another process keeps the lock past the wait, or the lock's name is a symbolic
  /// link (never followed).
  static Result<StoreLock> take(const std::filesystem::path& file, int waitMs);

  StoreLock(StoreLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  StoreLock& operator=(StoreLock&&) = delete;
  StoreLock(const StoreLock&) = delete;
  StoreLock& operator=(const StoreLock&) = delete;
  ~StoreLock();

  bool held() const { return fd_ >= 0; }

 private:
  explicit StoreLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

}  // namespace ra
