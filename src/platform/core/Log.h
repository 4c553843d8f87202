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

/// What a log line is: listeners and the console tell them apart.
enum class LogKind { Error, Assert, Warning, Log, Exception };

/// "error", "assert", "warning", "log", "exception".
const char* logKindName(LogKind kind);

/// The process's log: lines go to the listeners, to stdout when set, and to the log file when open.
class Log {
 public:
  /// Gets each line: its message, a stack trace (empty for most) and its kind.
  using Listener = std::function<void(const std::string& message, const std::string& stackTrace, LogKind)>;

  /// A plain line.
  static void log(std::string_view message) { write(LogKind::Log, message); }
  /// A warning line.
  static void warning(std::string_view message) { write(LogKind::Warning, message); }
  /// An error line.
  static void error(std::string_view message) { write(LogKind::Error, message); }
  /// An exception line without a trace.
  static void exception(std::string_view message) { write(LogKind::Exception, message); }
  /// An exception message with the trace of where it was raised (listeners get it as stackTrace).
  static void exception(std::string_view message, std::string_view stackTrace) {
    write(LogKind::Exception, message, stackTrace);
  }
  /// A failed assertion's line.
  static void assertion(std::string_view message) { write(LogKind::Assert, message); }
  /// A line of any kind, with an optional trace.
  static void write(LogKind kind, std::string_view message, std::string_view stackTrace = {});

  /// Adds a message listener; returns an id for removeListener. Safe to call from a listener.
  static int addListener(Listener listener);
  /// Removes the listener of an id; an unknown id does nothing. Safe to call from a listener.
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
  /// Starts collecting every line written from now on.
  LogCapture();
  /// Stops collecting.
  ~LogCapture();
  /// Not copyable: one capture listens once.
  LogCapture(const LogCapture&) = delete;
  /// Not copyable: one capture listens once.
  LogCapture& operator=(const LogCapture&) = delete;
  /// One collected line.
  struct Line {
    /// Its kind.
    LogKind kind;
    /// Its message, without time stamp.
    std::string message;
  };
  /// Every collected line, oldest first.
  const std::vector<Line>& lines() const { return lines_; }
  /// Number of lines whose message contains text (of any kind).
  int count(std::string_view text) const;
  /// True when a line's message contains text.
  bool contains(std::string_view text) const { return count(text) > 0; }
  /// Forgets the lines collected so far.
  void clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

}  // namespace ra
