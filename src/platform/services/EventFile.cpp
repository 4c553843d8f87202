/*
 * Appends JSON events to a file one line at a time, and supplies the session id and clock that go
 * into them. An append creates the folder, opens the file, cuts off an unfinished last line,
 * writes the new one and syncs it, in that order. The file is opened and closed within each call,
 * so no descriptor is held between events.
 */
#include "platform/services/EventFile.h"

#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/store/SaveFolder.h"

namespace ra {

namespace fs = std::filesystem;

const std::string& EventFile::sessionId() {
  // Built once on first use. Each of four random 32-bit words gives eight digits, lowest four bits
  // first, so 0x12 becomes "21000000".
  static const std::string id = [] {
    std::random_device rd;
    static const char* hex = "0123456789abcdef";
    std::string s;
    for (int i = 0; i < 4; ++i) {
      uint32_t v = rd();
      for (int k = 0; k < 8; ++k) s += hex[(v >> (k * 4)) & 15];
    }
    return s;
  }();
  return id;
}

int64_t EventFile::nowMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

namespace {

/// Bytes after the file's last newline: a line torn by a crash mid-write. Cut off, it cannot
/// swallow the next event into one unreadable line. -1 when the file cannot be read.
off_t cutTornTail(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return -1;
  off_t end = st.st_size, keep = end;
  char buf[4096];
  // Searches backwards in blocks of up to 4096 bytes for the last newline; with none at all, keep
  // reaches 0 and the whole file is cut. For six bytes with the last newline at index 2, keep
  // becomes 3 and the result is 3.
  while (keep > 0) {
    off_t from = keep > off_t(sizeof buf) ? keep - off_t(sizeof buf) : 0;
    ssize_t n = ::pread(fd, buf, size_t(keep - from), from);
    if (n != keep - from) return -1;
    const char* nl = static_cast<const char*>(::memrchr(buf, '\n', size_t(n)));
    if (nl) {
      keep = from + (nl - buf) + 1;
      break;
    }
    keep = from;
  }
  if (keep == end) return 0;
  if (::ftruncate(fd, keep) != 0) return -1;
  return end - keep;
}

}  // namespace

Result<void> EventFile::append(const nlohmann::json& line) const {
  if (path_.empty()) return makeError("no events file is set");
  std::error_code ec;
  // A bare file name has no folder to create, and ec then stays clear.
  if (path_.has_parent_path()) fs::create_directories(path_.parent_path(), ec);
  if (ec) return makeError("cannot create the folder of " + path_.string() + ": " + ec.message());
  std::string text = line.dump() + "\n";
  // A link at the file's own name is not followed: the run would cut and append to a file
  // elsewhere. The folder may be a link.
  int fd = ::open(path_.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0 && errno == ELOOP)
    return makeError(path_.string() + " is a symbolic link; events are not written through it");
  if (fd < 0) return makeError("cannot open " + path_.string() + ": " + std::strerror(errno));
  off_t cut = cutTornTail(fd);
  if (cut < 0) {
    // Taken before close, which may overwrite errno.
    std::string why = std::strerror(errno);
    ::close(fd);
    return makeError("cannot read " + path_.string() + ": " + why);
  }
  if (cut > 0)
    Log::warning(path_.string() + ": the last line was torn (" + std::to_string(cut) +
                 " bytes without a newline); it was cut off before the new event");
  size_t done = 0;
  // One write may accept only part of the line, so done marks where the next one resumes; an
  // interrupted call is repeated.
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      std::string why = std::strerror(errno);
      ::close(fd);
      return makeError("cannot write to " + path_.string() + ": " + why);
    }
    done += size_t(n);
  }
  // The descriptor is closed whether or not the sync worked, so the outcome and its reason are
  // kept first.
  bool synced = ::fsync(fd) == 0;
  std::string why = synced ? "" : std::strerror(errno);
  ::close(fd);
  if (!synced) return makeError("cannot sync " + path_.string() + ": " + why);
  return {};
}

Result<fs::path> defaultEventFile(const std::string& fileName) {
  auto folder = defaultSaveFolder();
  if (!folder) return folder.error();
  return *folder / fileName;
}

}  // namespace ra
