/*
 * Formats each log line and passes it to the console, then to the log file if one is open, then to
 * the listeners, all kept in one process-wide state. A failed file write is remembered there until
 * closeFile hands it over. LogCapture is itself a listener, registered for the lifetime of its
 * object.
 */
#include "platform/core/Log.h"

#include <memory>
#include <mutex>
#include <utility>

#include "platform/core/OutputFile.h"

namespace ra {
namespace {

struct LogState {
  std::vector<std::pair<int, std::shared_ptr<Log::Listener>>> listeners;
  int nextId = 1;
  bool toStdout = true;
  OutputStream file;
  std::optional<Error> fileError;
  std::function<double()> clock;
};

// Built on first use, so static initialisers elsewhere can already log.
LogState& state() {
  static LogState s;
  return s;
}

void emit(FILE* f, LogKind kind, std::string_view message, const std::function<double()>& clock) {
  // The explicit length is needed because a string_view need not end in a null character.
  if (clock)
    std::fprintf(f, "[%9.3f] %s: %.*s\n", clock(), logKindName(kind), int(message.size()), message.data());
  else
    std::fprintf(f, "%s: %.*s\n", logKindName(kind), int(message.size()), message.data());
}

std::string lineOf(LogKind kind, std::string_view message, const std::function<double()>& clock) {
  std::string line;
  if (clock) {
    // Nine is a minimum width: 12.5 gives "[   12.500] ", and snprintf cuts a stamp that would
    // overrun the buffer.
    char stamp[40];
    std::snprintf(stamp, sizeof stamp, "[%9.3f] ", clock());
    line = stamp;
  }
  line.append(logKindName(kind)).append(": ").append(message).append("\n");
  return line;
}

}  // namespace

const char* logKindName(LogKind kind) {
  switch (kind) {
    case LogKind::Error:
      return "error";
    case LogKind::Assert:
      return "assert";
    case LogKind::Warning:
      return "warning";
    case LogKind::Log:
      return "log";
    case LogKind::Exception:
      return "exception";
  }
  return "log";
}

void Log::write(LogKind kind, std::string_view message, std::string_view stackTrace) {
  LogState& s = state();
  if (s.toStdout) emit(kind == LogKind::Log ? stdout : stderr, kind, message, s.clock);
  if (s.file.isOpen()) {
    // Written line by line, unbuffered, so the file holds every line up to a crash.
    if (auto r = s.file.write(lineOf(kind, message, s.clock)); !r) {
      // Stored before the close, whose own result is dropped, so closeFile can still report the
      // write that failed.
      s.fileError = r.error();
      (void)s.file.close();
    }
  }
  // A snapshot keeps adding or removing listeners from inside a listener safe.
  auto snapshot = s.listeners;
  std::string msg(message), trace(stackTrace);
  // The shared pointers keep a listener alive while it removes itself; one removed by an earlier
  // listener still gets this line.
  for (auto& [id, fn] : snapshot) (*fn)(msg, trace, kind);
}

int Log::addListener(Listener listener) {
  LogState& s = state();
  s.listeners.emplace_back(s.nextId, std::make_shared<Listener>(std::move(listener)));
  return s.nextId++;
}

void Log::removeListener(int id) {
  auto& ls = state().listeners;
  std::erase_if(ls, [id](const auto& p) { return p.first == id; });
}

void Log::setStdout(bool on) { state().toStdout = on; }

Result<void> Log::openFile(const std::string& path) {
  (void)closeFile();
  // The previous file is already closed here, so a failed open leaves no log file.
  auto file = OutputStream::open(path);
  if (!file) return file.error();
  state().file = std::move(file.value());
  return {};
}

Result<void> Log::closeFile() {
  LogState& s = state();
  Result<void> closed = s.file.close();
  // Taking the error out lets the next file start without one.
  std::optional<Error> failed = std::exchange(s.fileError, std::nullopt);
  if (failed) return *failed;
  return closed;
}

const std::optional<Error>& Log::fileError() { return state().fileError; }

void Log::setClock(std::function<double()> clock) { state().clock = std::move(clock); }

LogCapture::LogCapture() {
  id_ = Log::addListener([this](const std::string& m, const std::string&, LogKind k) {
    lines_.push_back({k, m});
  });
}

LogCapture::~LogCapture() { Log::removeListener(id_); }

int LogCapture::count(std::string_view text) const {
  int n = 0;
  // Counts lines, not occurrences: "a" in "banana" adds one.
  for (const Line& l : lines_)
    if (l.message.find(text) != std::string::npos) ++n;
  return n;
}

}  // namespace ra
