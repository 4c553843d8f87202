// The engine log: plain lines of a kind, copied to subscribers (the on-screen console, tests) and to
// stdout and/or a file with the game time. Diagnostics of the game are fixed texts on this log.
#pragma once
#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

enum class LogKind { Error, Assert, Warning, Log, Exception };

/// "error", "assert", "warning", "log", "exception".
const char* logKindName(LogKind kind);

class Log {
 public:
  using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogKind)>;

  static void log(std::string_view message) { write(LogKind::Log, message); }
  static void warning(std::string_view message) { write(LogKind::Warning, message); }
  static void error(std::string_view message) { write(LogKind::Error, message); }
  static void exception(std::string_view message) { write(LogKind::Exception, message); }
  /// An exception message with the trace of where it was raised (listeners get it as stackTrace).
  static void exception(std::string_view message, std::string_view stackTrace) {
    write(LogKind::Exception, message, stackTrace);
  }
  static void assertion(std::string_view message) { write(LogKind::Assert, message); }
  static void write(LogKind kind, std::string_view message, std::string_view stackTrace = {});

  /// Adds a message listener; returns an id for removeListener. Safe to call from a listener.
  static int addListener(Listener listener);
  static void removeListener(int id);

  /// Where lines go besides listeners.
  static void setStdout(bool on);
  /// Also writes every line to the file (truncated; a FIFO or device is written as it is, see
  /// OutputFile.h); the error names the path.
  static Result<void> openFile(const std::string& path);
  /// Closes the file; the error is the first failed write to it, or of the close.
  static Result<void> closeFile();
  /// The first failed write to the open log file (a full disk, say): the file gets no more lines,
  /// and a run that asked for it ends with this error.
  static const std::optional<Error>& fileError();
  /// Game time stamp source (seconds); null prints no time.
  static void setClock(std::function<double()> clock);
};

/// Collects log lines while alive; handy in tests and for the headless runner's report.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  struct Line {
    LogKind kind;
    std::string message;
  };
  const std::vector<Line>& lines() const { return lines_; }
  /// Number of lines whose message contains text (of any kind).
  int count(std::string_view text) const;
  bool contains(std::string_view text) const { return count(text) > 0; }
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace ra
