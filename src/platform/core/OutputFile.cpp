#include "platform/core/OutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace ra {
namespace {

namespace fs = std::filesystem;

enum class Kind { Missing, Regular, Direct, Descriptor };

// Where a path leads once its links are followed, and what is there.
struct Target {
  fs::path path;
  Kind kind = Kind::Missing;
  int descriptor = -1;  // Kind::Descriptor: one of this process's open files
};

// /dev/stdout, /dev/fd/N and /proc/self/fd/N name a file this process has open: it is written
// through that descriptor, so output the shell appends to (>>) is appended to, whatever it is.
std::optional<int> ownDescriptor(const fs::path& p) {
  const std::string s = p.string();
  for (const std::string& prefix : {std::string("/dev/fd/"), std::string("/proc/self/fd/"),
                                    "/proc/" + std::to_string(::getpid()) + "/fd/"}) {
    if (!s.starts_with(prefix) || s.size() == prefix.size() || s.size() > prefix.size() + 9) continue;
    const std::string digits = s.substr(prefix.size());
    if (digits.find_first_not_of("0123456789") != std::string::npos) continue;
    return std::stoi(digits);
  }
  return std::nullopt;
}

std::string reason(int error) { return std::strerror(error); }

// "PATH" or, when a link led elsewhere, "PATH (a link to TARGET)".
std::string where(const fs::path& asked, const fs::path& target) {
  if (asked == target) return asked.string();
  return asked.string() + " (a link to " + target.string() + ")";
}

Error failure(const fs::path& asked, const fs::path& target, const std::string& what) {
  return makeError(where(asked, target) + ": " + what);
}

fs::path folderOf(const fs::path& file) {
  fs::path folder = file.parent_path();
  return folder.empty() ? fs::path(".") : folder;
}

Result<Target> resolve(const fs::path& asked) {
  fs::path p = asked;
  // The kernel's own limit on links in a row (ELOOP) is 40.
  for (int hops = 0; hops <= 40; ++hops) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno == ENOENT) return Target{p, Kind::Missing};
      return failure(asked, p, "cannot look at the file: " + reason(errno));
    }
    if (S_ISLNK(st.st_mode)) {
      if (auto fd = ownDescriptor(p)) return Target{p, Kind::Descriptor, *fd};
      std::error_code ec;
      fs::path to = fs::read_symlink(p, ec);
      if (ec) return failure(asked, p, "cannot read the link: " + ec.message());
      to = to.is_absolute() ? to : folderOf(p) / to;
      // A link of /proc to a pipe reads "pipe:[1234]", which names no file, yet it opens the pipe.
      struct stat next {
      }, end{};
      if (::lstat(to.c_str(), &next) != 0 && ::stat(p.c_str(), &end) == 0 &&
          (S_ISFIFO(end.st_mode) || S_ISCHR(end.st_mode)))
        return Target{p, Kind::Direct};
      p = to;
      continue;
    }
    if (S_ISREG(st.st_mode)) return Target{p, Kind::Regular};
    if (S_ISFIFO(st.st_mode) || S_ISCHR(st.st_mode)) return Target{p, Kind::Direct};
    if (S_ISDIR(st.st_mode)) return failure(asked, p, "is a folder, not a file");
    return failure(asked, p, "is neither a regular file, a FIFO nor a character device");
  }
  return failure(asked, p, reason(ELOOP));
}

// A reader of a FIFO that went away must be a write error, not a signal that ends the process.
class PipeSignalHeld {
 public:
  PipeSignalHeld() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
  }
  ~PipeSignalHeld() {
    if (raised_ && !wasPending_) {
      const timespec now{};
      sigtimedwait(&pipe_, nullptr, &now);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  PipeSignalHeld(const PipeSignalHeld&) = delete;
  PipeSignalHeld& operator=(const PipeSignalHeld&) = delete;
  void raised() { raised_ = true; }

 private:
  sigset_t pipe_{}, old_{};
  bool wasPending_ = false, raised_ = false;
};

// 0 once every byte is written, else the errno of the failed write.
int writeAll(int fd, std::string_view bytes) {
  PipeSignalHeld held;
  while (!bytes.empty()) {
    ssize_t n = ::write(fd, bytes.data(), std::min<size_t>(bytes.size(), size_t(1) << 30));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      if (errno == EPIPE) held.raised();
      return errno;
    }
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return 0;
}

int openDirect(const fs::path& file, int extraFlags) {
  int fd = -1;
  do {
    fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | extraFlags, 0666);
  } while (fd < 0 && errno == EINTR);
  return fd;
}

// A regular target that exists must be writable by us, as it would be for a write in place:
// renaming over a file its owner made read-only would go around that.
Result<void> checkWritableFile(const fs::path& asked, const Target& t) {
  if (t.kind != Kind::Missing && ::access(t.path.c_str(), W_OK) != 0)
    return failure(asked, t.path, "cannot write the file: " + reason(errno));
  return {};
}

Result<void> checkFolder(const fs::path& asked, const Target& t) {
  const fs::path folder = folderOf(t.path);
  struct stat st {};
  if (::stat(folder.c_str(), &st) != 0)
    return failure(asked, t.path, "cannot use the folder " + folder.string() + ": " + reason(errno));
  if (!S_ISDIR(st.st_mode)) return failure(asked, t.path, folder.string() + " is not a folder");
  if (::access(folder.c_str(), W_OK | X_OK) != 0)
    return failure(asked, t.path,
                   "cannot create a file in the folder " + folder.string() + ": " + reason(errno));
  return {};
}

Result<void> writeDirect(const fs::path& asked, const Target& t, std::string_view bytes) {
  int fd = openDirect(t.path, 0);
  if (fd < 0) return failure(asked, t.path, "cannot open for writing: " + reason(errno));
  int error = writeAll(fd, bytes);
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) return failure(asked, t.path, "write failed: " + reason(error));
  return {};
}

// Beside the target, so the rename stays within one file system; the name is short whatever the
// target's, and unique to this process and call.
fs::path temporaryBeside(const fs::path& target) {
  static std::atomic<unsigned> counter{0};
  std::string name = target.filename().string().substr(0, 100);
  return folderOf(target) / ("." + name + "." + std::to_string(::getpid()) + "-" +
                             std::to_string(counter.fetch_add(1)) + ".partial");
}

Result<void> writeReplacing(const fs::path& asked, const Target& t, std::string_view bytes) {
  if (auto r = checkWritableFile(asked, t); !r) return r;
  fs::path temp;
  int fd = -1;
  for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
    temp = temporaryBeside(t.path);
    fd = openDirect(temp, O_CREAT | O_EXCL);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0)
    return failure(asked, t.path,
                   "cannot create a file in the folder " + folderOf(t.path).string() + ": " + reason(errno));
  // The new file keeps the old one's owner and permissions.
  struct stat st {};
  if (t.kind == Kind::Regular && ::stat(t.path.c_str(), &st) == 0) {
    (void)::fchown(fd, st.st_uid, st.st_gid);  // only root may give it away; others keep their own
    (void)::fchmod(fd, st.st_mode & 07777);
  }
  int error = writeAll(fd, bytes);
  // Flushed before the rename, so a crash leaves the old file or the new one, never an empty one.
  if (error == 0 && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error == 0 && ::rename(temp.c_str(), t.path.c_str()) != 0) {
    error = errno;
    ::unlink(temp.c_str());
    return failure(asked, t.path, "cannot replace the file: " + reason(error));
  }
  if (error != 0) {
    ::unlink(temp.c_str());
    return failure(asked, t.path, "write failed: " + reason(error));
  }
  return {};
}

Result<void> checkDescriptor(const fs::path& asked, const Target& t) {
  const int flags = ::fcntl(t.descriptor, F_GETFL);
  if (flags < 0) return failure(asked, t.path, "the descriptor is not open: " + reason(errno));
  if ((flags & O_ACCMODE) == O_RDONLY) return failure(asked, t.path, "is open for reading only");
  return {};
}

}  // namespace

Result<void> checkOutputFile(const fs::path& path) {
  if (path.empty()) return makeError("an empty file name");
  auto t = resolve(path);
  if (!t) return t.error();
  if (t->kind == Kind::Descriptor) return checkDescriptor(path, *t);
  if (t->kind == Kind::Direct) {
    if (::access(t->path.c_str(), W_OK) != 0)
      return failure(path, t->path, "cannot open for writing: " + reason(errno));
    return {};
  }
  if (auto r = checkWritableFile(path, *t); !r) return r;
  return checkFolder(path, *t);
}

Result<void> writeOutputFile(const fs::path& path, std::string_view bytes) {
  if (path.empty()) return makeError("an empty file name");
  auto t = resolve(path);
  if (!t) return t.error();
  if (t->kind == Kind::Descriptor) {
    if (auto r = checkDescriptor(path, *t); !r) return r;
    if (int error = writeAll(t->descriptor, bytes); error != 0)
      return failure(path, t->path, "write failed: " + reason(error));
    return {};
  }
  if (t->kind == Kind::Direct) return writeDirect(path, *t, bytes);
  return writeReplacing(path, *t, bytes);
}

Result<OutputStream> OutputStream::open(const fs::path& path, Mode mode) {
  if (path.empty()) return makeError("an empty file name");
  auto t = resolve(path);
  if (!t) return t.error();
  int fd = -1;
  if (t->kind == Kind::Descriptor) {
    if (auto r = checkDescriptor(path, *t); !r) return r.error();
    fd = ::fcntl(t->descriptor, F_DUPFD_CLOEXEC, 0);
  } else {
    int flags = mode == Mode::Append ? O_APPEND : 0;
    if (t->kind != Kind::Direct) flags |= O_CREAT | (mode == Mode::Truncate ? O_TRUNC : 0);
    fd = openDirect(t->path, flags);
  }
  if (fd < 0) return failure(path, t->path, "cannot open for writing: " + reason(errno));
  return OutputStream(fd, path, where(path, t->path));
}

OutputStream::~OutputStream() {
  if (fd_ >= 0) ::close(fd_);
}

OutputStream::OutputStream(OutputStream&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)), name_(std::move(other.name_)) {}

OutputStream& OutputStream::operator=(OutputStream&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    name_ = std::move(other.name_);
  }
  return *this;
}

Result<void> OutputStream::write(std::string_view bytes) {
  if (fd_ < 0) return makeError(name_ + ": the file is not open");
  if (int error = writeAll(fd_, bytes); error != 0)
    return makeError(name_ + ": write failed: " + reason(error));
  return {};
}

Result<void> OutputStream::close() {
  if (fd_ < 0) return {};
  int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) return makeError(name_ + ": write failed: " + reason(errno));
  return {};
}

}  // namespace ra
