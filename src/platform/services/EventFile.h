// An append-only file of JSON lines for the local SDK layers. Each line is flushed to the disk
// (fsync) before append() reports success, so an event written is an event kept across a crash.
#pragma once
#include <filesystem>
#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/core/Result.h"

namespace ra {

class EventFile {
 public:
  /// Writes to path, creating its folder on the first append. No file is touched until then.
  explicit EventFile(std::filesystem::path path = {}) : path_(std::move(path)) {}

  const std::filesystem::path& path() const { return path_; }
  void setPath(std::filesystem::path path) { path_ = std::move(path); }

  /// Appends one line (the object without newlines) and syncs it; the error names the file. A
  /// symbolic link at the file's name is an error, never followed.
  Result<void> append(const nlohmann::json& line) const;

  /// This process's session id (32 hex digits), the same for every file.
  static const std::string& sessionId();
  /// Milliseconds since the Unix epoch (wall clock).
  static int64_t nowMillis();

 private:
  std::filesystem::path path_;
};

/// The file name under the default save folder, or an error when there is no home folder.
Result<std::filesystem::path> defaultEventFile(const std::string& fileName);

}  // namespace ra
