#include "platform/store/StoreLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

namespace ra {

Result<StoreLock> StoreLock::take(const std::filesystem::path& file, int waitMs) {
  const std::string name = file.string() + ".lock";
  const int fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && errno == ELOOP)
    return makeError(name + " is a symbolic link; the store is not opened through it");
  if (fd < 0) return StoreLock(-1);
  // Polling instead of a blocking flock keeps the wait bounded; the lock is held only for the
  // few milliseconds an open takes, so short naps are enough.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return StoreLock(fd);
    const int error = errno;
    if (error != EWOULDBLOCK && error != EINTR) {
      ::close(fd);
      return StoreLock(-1);  // a file system without flock: open as before, unguarded
    }
    if (std::chrono::steady_clock::now() >= deadline) {
      ::close(fd);
      return makeError("another process has held " + name + " for more than " + std::to_string(waitMs) +
                       " ms");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
}

StoreLock::~StoreLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the flock
}

}  // namespace ra
