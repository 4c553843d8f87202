// Files written for the user (a world dump, a sound, pictures, the log, an input recording), all by
// one set of rules, whatever sits at the path:
// - a regular file, or nothing: written to a temporary file beside it and renamed over it, so a
//   failed write leaves the old file whole and no temporary behind;
// - a FIFO or a character device (/dev/null, a terminal): written directly, no temporary, no
//   rename, so the device stays what it is;
// - a file this process has open (/dev/stdout, /dev/fd/N, /proc/self/fd/N): written through that
//   descriptor, whatever it is (a pipe, a terminal, a file the shell appends to);
// - a symbolic link: followed to its target, to which these rules then apply;
// - a folder, a block device or a socket: refused.
// Every failure, a full disk included, is an error "PATH: reason".
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace ra {

/// What would stop a write to `path` now, checked without creating anything and without opening
/// it (a FIFO would wait for its reader): lets a run refuse a bad target before it starts.
Result<void> checkOutputFile(const std::filesystem::path& path);

/// Writes `bytes` as the whole content of `path` by the rules above.
Result<void> writeOutputFile(const std::filesystem::path& path, std::string_view bytes);

/// A file written as the run goes (the log): opened once by the same rules, except that a regular
/// file is written in place (truncated or appended to), so its lines are there while the run goes.
class OutputStream {
 public:
  /// Whether a regular file is emptied first or appended to.
  enum class Mode { Truncate, Append };
  /// Opens path for writing by the rules of writeOutputFile; the error names the path.
  static Result<OutputStream> open(const std::filesystem::path& path, Mode mode = Mode::Truncate);

  /// Not open.
  OutputStream() = default;
  /// Closes the file.
  ~OutputStream();
  /// Takes over other's file; other is left not open.
  OutputStream(OutputStream&& other) noexcept;
  /// Closes this stream's file, then takes over other's.
  OutputStream& operator=(OutputStream&& other) noexcept;
  /// Not copyable: one stream writes a file.
  OutputStream(const OutputStream&) = delete;
  /// Not copyable: one stream writes a file.
  OutputStream& operator=(const OutputStream&) = delete;

  /// True while a file is open.
  bool isOpen() const { return fd_ >= 0; }
  /// The path it was opened with.
  const std::filesystem::path& path() const { return path_; }
  /// Writes all of `bytes`; on an error the stream stays open and the error names the path.
  Result<void> write(std::string_view bytes);
  /// Closes the file; reports what the close itself reports (a deferred write failing).
  Result<void> close();

 private:
  OutputStream(int fd, std::filesystem::path path, std::string name)
      : fd_(fd), path_(std::move(path)), name_(std::move(name)) {}
  int fd_ = -1;
  std::filesystem::path path_;
  std::string name_;  // the path as errors give it, with where a link led
};

}  // namespace ra
