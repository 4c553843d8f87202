// The engine log: plain lines of a kind, copied to subscribers (the on-screen console, tests) and to
// stdout and/or a file with the game time. Diagnostics of the game are fixed texts on this log.
#pragma once
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

  /// Where lines go besides listeners. Passing nullptr for the file closes it.
  static void setStdout(bool on);
  static bool openFile(const std::string& path);
  static void closeFile();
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
