#include "platform/data/StrictJson.h"

#include <set>
#include <vector>

namespace ra {

namespace {

using Json = nlohmann::json;

/// "line L, column C" of a byte offset.
std::string position(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

std::string escaped(const std::string& key) {
  std::string out;
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

/// Follows the parser through the document so that a problem can be given its JSON pointer.
class Tracker {
 public:
  struct Stop {
    std::string pointer;
    std::string what;
  };

  bool event(int depth, Json::parse_event_t e, const Json& parsed) {
    using E = Json::parse_event_t;
    switch (e) {
      case E::object_start:
      case E::array_start:
        elementStarts();
        if (depth >= kMaxJsonDepth)
          throw Stop{pointer(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        frames_.push_back({e == E::object_start, {}, {}, -1});
        break;
      case E::object_end:
      case E::array_end:
        frames_.pop_back();
        break;
      case E::key: {
        Frame& f = frames_.back();
        f.key = parsed.get<std::string>();
        if (!f.keys.insert(f.key).second) throw Stop{pointer(), "the key \"" + f.key + "\" is given twice"};
        break;
      }
      case E::value:
        elementStarts();
        break;
    }
    return true;
  }

  /// Where the parser is: the value being read (or the last one started).
  std::string pointer() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.object && !f.key.empty()) p += "/" + escaped(f.key);
      if (!f.object && f.index >= 0) p += "/" + std::to_string(f.index);
    }
    return p;
  }
  /// Where the next value of the innermost list goes (a number that failed to parse).
  std::string nextPointer() const {
    if (!frames_.empty() && !frames_.back().object) {
      std::string p;
      for (size_t i = 0; i + 1 < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        p += f.object ? "/" + escaped(f.key) : "/" + std::to_string(f.index);
      }
      return p + "/" + std::to_string(frames_.back().index + 1);
    }
    return pointer();
  }

 private:
  struct Frame {
    bool object;
    std::set<std::string> keys;
    std::string key;
    long index;
  };
  void elementStarts() {
    if (!frames_.empty() && !frames_.back().object) ++frames_.back().index;
  }
  std::vector<Frame> frames_;
};

}  // namespace

Result<Json> parseStrictJson(const std::string& text, const std::string& file) {
  Tracker tracker;
  try {
    return Json::parse(text, [&](int depth, Json::parse_event_t e, Json& parsed) {
      return tracker.event(depth, e, parsed);
    });
  } catch (const Tracker::Stop& stop) {
    return makeError(file + ": " + (stop.pointer.empty() ? "/" : stop.pointer) + ": " + stop.what);
  } catch (const Json::parse_error& e) {
    // The library's message carries its own prefix; keep only the reason.
    std::string what = e.what();
    size_t colon = what.find(": ", what.find("column"));
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    return makeError(file + ": invalid JSON at " + position(text, byte) + ": " + reason);
  } catch (const Json::exception&) {
    // Only a number beyond a double gets here ("1e999", a 400-digit integer).
    std::string at = tracker.nextPointer();
    return makeError(file + ": " + (at.empty() ? "/" : at) + ": a number too large for a double");
  }
}

}  // namespace ra
