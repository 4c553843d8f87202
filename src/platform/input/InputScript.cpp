/*
 * Reads and writes input scripts as JSON. `load` checks the path and reads the text within a size
 * bound, then hands it to `parse`, which builds the JSON tree while `DuplicateKeys` watches for
 * repeated keys. `ScriptParser` then checks the events one by one in list order, and the first
 * failure ends the work with a message that starts with the file name. `text` goes the other way
 * and writes either of the two shapes `parse` accepts: a bare list, or an object with session
 * fields and "events".
 */
#include "platform/input/InputScript.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <vector>

#include "platform/input/InputScriptSession.h"
#include "platform/input/KeyNames.h"

namespace ra {
namespace {

using nlohmann::json;
using Event = InputScript::Event;

// An event must hold exactly one of these fields; it decides which other fields are allowed.
const char* const kKindFields[] = {"pointer", "button", "touch", "key"};
// The order must match the TouchPhase numbers, because `parseTouchPhase` stores the index it finds
// as the phase. Its loop bound is the length of this list.
const char* const kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }

// The parser's own message repeats the position in its own words; keep only the reason.
std::string jsonErrorMessage(const json::parse_error& e, const std::string& text,
                             const std::string& fileName) {
  size_t end = std::min<size_t>(e.byte > 0 ? e.byte - 1 : 0, text.size());
  int line = 1, column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  std::string reason = e.what();
  // The library's message has the form "... column N: reason". If either mark is not found, the
  // message is kept whole.
  if (size_t p = reason.find("column "); p != std::string::npos) {
    if (size_t colon = reason.find(": ", p); colon != std::string::npos) reason = reason.substr(colon + 2);
  }
  return fileName + ": line " + std::to_string(line) + ", column " + std::to_string(column) +
         ": invalid JSON: " + reason;
}

// Follows the parser's events with the path to the value being read, so that a key given twice in
// one object is refused where it is (the parser itself keeps the last one), as in the data files.
class DuplicateKeys {
 public:
  // Thrown from inside the parser's callback to stop parsing at once. Being a type of its own, it
  // cannot be caught by the handlers for the library's exceptions.
  struct Found {
    std::string message;
  };

  explicit DuplicateKeys(const std::string& fileName) : fileName_(fileName) {}

  bool operator()(int, json::parse_event_t event, json& parsed) {
    switch (event) {
      case json::parse_event_t::object_start:
      case json::parse_event_t::array_start:
        // Counted before the new level is pushed, because the object or list is itself a value of
        // the enclosing list.
        valueStarts();
        levels_.push_back({event == json::parse_event_t::array_start, 0, {}, {}});
        break;
      case json::parse_event_t::object_end:
      case json::parse_event_t::array_end:
        if (!levels_.empty()) levels_.pop_back();
        break;
      case json::parse_event_t::key:
        // A key event occurs only inside an object, so there is a level to look at. The key is
        // stored before the test because `where` reads it for the message.
        levels_.back().key = parsed.get<std::string>();
        if (!levels_.back().keys.insert(levels_.back().key).second) throw Found{where()};
        break;
      case json::parse_event_t::value:
        valueStarts();
        break;
    }
    // Returning true keeps the value in the tree; this callback only watches and never filters.
    return true;
  }

 private:
  struct Level {
    bool array;
    // The index of the value being read is therefore `count - 1`.
    size_t count;  // values started in a list
    std::set<std::string> keys;
    std::string key;  // the key being read in an object
  };

  void valueStarts() {
    if (!levels_.empty() && levels_.back().array) ++levels_.back().count;
  }

  // "FILE: event 3: the key "t" is given twice", with the pointer below the event when deeper.
  std::string where() const {
    std::string at = fileName_ + ": ";
    // When the root is an object there is no event number to lead with, so the whole path is
    // given: a repeat in the first event reads "/events/0: ", and one in the root object itself
    // reads "/: ".
    size_t first = 0;
    if (levels_.size() > 1 && levels_[0].array) {
      at += "event " + std::to_string(levels_[0].count - 1) + ": ";
      first = 1;
    }
    std::string pointer;
    // Stops short of the last level, which is the object holding the repeated key; the levels
    // above it form the path to that object.
    for (size_t i = first; i + 1 < levels_.size(); ++i)
      pointer += "/" + (levels_[i].array ? std::to_string(levels_[i].count - 1) : levels_[i].key);
    if (!pointer.empty() || first == 0) at += (pointer.empty() ? "/" : pointer) + ": ";
    return at + "the key " + inQuotes(levels_.back().key) + " is given twice";
  }

  // A reference, so the name must outlive the parse call this object is passed to.
  const std::string& fileName_;
  std::vector<Level> levels_;
};

// Walks the events in order, keeping the pointer and finger state so that each event can be
// checked against what came before it and given a position when it omits one.
class ScriptParser {
 public:
  explicit ScriptParser(std::string fileName) : fileName_(std::move(fileName)) {}

  // The time is checked first, then the kind, and only then the fields that belong to the kind.
  // Any state changed by an event that fails later does not matter, as `parse` stops at the first
  // error.
  Result<Event> parseEvent(size_t index, const json& j) {
    where_ = fileName_ + ": event " + std::to_string(index) + ": ";
    if (!j.is_object()) return fail("must be an object");
    Event e;
    if (auto r = parseTime(j, e); !r) return r.error();
    std::optional<std::string> kind;
    for (const char* f : kKindFields) {
      if (!j.contains(f)) continue;
      if (kind) return fail("has both " + inQuotes(*kind) + " and " + inQuotes(f));
      kind = f;
    }
    if (!kind) return fail("needs one of \"pointer\", \"touch\", \"key\" or \"button\"");
    Result<void> r = *kind == "pointer"  ? parsePointer(j, e)
                     : *kind == "button" ? parseButton(j, e)
                     : *kind == "touch"  ? parseTouch(j, e)
                                         : parseKey(j, e);
    if (!r) return r.error();
    return e;
  }

 private:
  Error fail(const std::string& message) const { return makeError(where_ + message); }

  // Looks at every member of the object, so the list passed in must include "t" and the kind field
  // itself.
  Result<void> allowOnly(const json& j, std::initializer_list<const char*> fields) const {
    for (const auto& [name, value] : j.items()) {
      bool known = false;
      for (const char* f : fields) known = known || name == f;
      if (!known) return fail("unknown field " + inQuotes(name));
    }
    return {};
  }

  Result<void> parseTime(const json& j, Event& e) {
    if (!j.contains("t")) return fail("\"t\" is required");
    const json& t = j["t"];
    if (!t.is_number() || !std::isfinite(t.get<double>()) || t.get<double>() < 0)
      return fail("\"t\" must be a finite number >= 0");
    e.t = t.get<double>();
    // Equal times are accepted, and such events keep their list order.
    if (e.t < previousTime_) return fail("\"t\" must be a number >= the previous event's time");
    previousTime_ = e.t;
    return {};
  }

  // Fills `out` from "x" and "y", or leaves it alone when both are absent (`given` false).
  Result<void> parsePosition(const json& j, Vector2& out, bool& given) const {
    given = j.contains("x") || j.contains("y");
    if (!given) return {};
    float v[2];
    const char* names[2] = {"x", "y"};
    for (int i = 0; i < 2; ++i) {
      if (!j.contains(names[i]))
        return fail(inQuotes(names[i]) + " is required with " + inQuotes(names[1 - i]));
      const json& n = j[names[i]];
      // Tested again as a float because a number such as 1e39 is finite as a double but too large
      // for a float, and Input asserts that positions are finite.
      if (!n.is_number() || !std::isfinite(n.get<double>()) ||
          !std::isfinite(static_cast<float>(n.get<double>())))
        return fail(inQuotes(names[i]) + " must be a finite number");
      v[i] = static_cast<float>(n.get<double>());
    }
    out = {v[0], v[1]};
    return {};
  }

  Result<bool> parseAction(const json& j) const {
    if (!j.contains("action")) return fail("\"action\" is required");
    const json& a = j["action"];
    // Comparing a JSON value of another type with a string is simply false, so a number or null
    // ends up at the error below.
    if (a == "down") return true;
    if (a == "up") return false;
    return fail("\"action\" must be \"down\" or \"up\"");
  }

  Result<void> parsePointer(const json& j, Event& e) {
    if (auto r = allowOnly(j, {"t", "pointer", "x", "y"}); !r) return r;
    e.kind = Event::Kind::Pointer;
    const json& a = j["pointer"];
    if (a == "down")
      e.pointer = PointerAction::Down;
    else if (a == "move")
      e.pointer = PointerAction::Move;
    else if (a == "up")
      e.pointer = PointerAction::Up;
    else
      return fail("unknown pointer action " + a.dump() + " (expected \"down\", \"move\" or \"up\")");
    bool given = false;
    if (auto r = parsePosition(j, e.position, given); !r) return r;
    // An omitted position repeats that of the previous pointer event: after a move to (10, 20), an
    // up without "x" and "y" happens at (10, 20). Touch events do not count as a pointer position
    // here.
    if (!given) {
      if (!lastPointer_) return fail("\"x\" and \"y\" are required (no earlier pointer position)");
      e.position = *lastPointer_;
    }
    if (e.pointer == PointerAction::Down && pointerDown_)
      return fail("pointer \"down\" while the pointer is already down");
    if (e.pointer == PointerAction::Up && !pointerDown_)
      return fail("pointer \"up\" while the pointer is not down");
    if (e.pointer != PointerAction::Move) pointerDown_ = e.pointer == PointerAction::Down;
    lastPointer_ = e.position;
    return {};
  }

  Result<void> parseButton(const json& j, Event& e) {
    if (auto r = allowOnly(j, {"t", "button", "action"}); !r) return r;
    e.kind = Event::Kind::Button;
    const json& b = j["button"];
    // The value must be written as an integer; 1.0 is refused.
    if (!b.is_number_integer() || (b.get<long long>() != 1 && b.get<long long>() != 2))
      return fail("\"button\" must be 1 or 2 (button 0 is \"pointer\")");
    e.index = b.get<int>();
    Result<bool> down = parseAction(j);
    if (!down) return down.error();
    e.down = *down;
    return {};
  }

  Result<void> parseKey(const json& j, Event& e) {
    if (auto r = allowOnly(j, {"t", "key", "action"}); !r) return r;
    e.kind = Event::Kind::Key;
    const json& k = j["key"];
    if (!k.is_string()) return fail("\"key\" must be a key name such as \"space\" or \"a\"");
    if (!isKeyName(k.get<std::string>())) return fail("unknown key " + k.dump());
    e.key = k.get<std::string>();
    Result<bool> down = parseAction(j);
    if (!down) return down.error();
    e.down = *down;
    return {};
  }

  Result<void> parseTouchPhase(const json& j, Event& e) const {
    if (!j.contains("phase")) return fail("\"phase\" is required");
    const json& p = j["phase"];
    for (int i = 0; i < 5; ++i) {
      if (p == kPhaseNames[i]) {
        e.phase = i;
        return {};
      }
    }
    return fail("unknown touch phase " + p.dump() +
                " (expected \"began\", \"moved\", \"stationary\", \"ended\" or \"canceled\")");
  }

  Result<void> parseTouch(const json& j, Event& e) {
    if (auto r = allowOnly(j, {"t", "touch", "phase", "x", "y"}); !r) return r;
    e.kind = Event::Kind::Touch;
    const json& f = j["touch"];
    // The range is tested on the wide value before it is narrowed to int, so 4294967296 is refused
    // instead of turning into finger 0.
    if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > 1000000)
      return fail("\"touch\" must be a finger id (an integer >= 0)");
    e.index = f.get<int>();
    if (auto r = parseTouchPhase(j, e); !r) return r;
    bool given = false;
    if (auto r = parsePosition(j, e.position, given); !r) return r;
    auto finger = fingers_.find(e.index);
    if (e.phase == TouchPhase::Began) {
      if (finger != fingers_.end())
        return fail("touch " + std::to_string(e.index) + " began while it is already down");
      if (!given) return fail("\"x\" and \"y\" are required when a touch begins");
      fingers_[e.index] = e.position;
      return {};
    }
    if (finger == fingers_.end())
      return fail("touch " + std::to_string(e.index) + " is not down (it needs a \"began\" first)");
    // A finger that sends no position stays where it last was: began at (5, 5) and ended without
    // "x" and "y" gives an end at (5, 5).
    if (!given) e.position = finger->second;
    finger->second = e.position;
    // Erased only after its position has been used. From here on the same id may begin again.
    if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Canceled) fingers_.erase(finger);
    return {};
  }

  std::string fileName_;
  std::string where_;
  double previousTime_ = 0;
  std::optional<Vector2> lastPointer_;
  bool pointerDown_ = false;
  std::map<int, Vector2> fingers_;
};

}  // namespace

Result<InputScript> InputScript::parse(const std::string& text, const std::string& fileName) {
  json root;
  try {
    root = json::parse(text, DuplicateKeys(fileName));
  } catch (const DuplicateKeys::Found& found) {
    return makeError(found.message);
  } catch (const json::parse_error& e) {
    // `parse_error` derives from `json::exception`, so its handler must stand before the general
    // one or the line and column would be lost.
    return makeError(jsonErrorMessage(e, text, fileName));
  } catch (const json::exception& e) {
    // Number overflow ("1e999") is reported without a position.
    std::string reason = e.what();
    // Cuts the library's bracketed error id from the front of the message.
    if (size_t p = reason.find("] "); p != std::string::npos) reason = reason.substr(p + 2);
    return makeError(fileName + ": invalid JSON: " + reason);
  }
  InputScript script;
  // Points into `root`, either at the whole list or at its "events" member, so `root` must stay
  // alive and unchanged until the loop is done.
  const json* events = &root;
  if (root.is_object()) {
    if (auto r = parseScriptSession(root, fileName, script.session_); !r) return r.error();
    if (!root.contains("events"))
      return makeError(fileName + ": \"events\" is required (the list of events)");
    events = &root["events"];
    if (!events->is_array()) return makeError(fileName + ": \"events\" must be a list of events");
  } else if (!root.is_array()) {
    return makeError(fileName + ": the top level must be a list of events or a recorded session");
  }
  // One parser serves the whole list, because each event is checked against the pointer, fingers
  // and time left by those before it.
  ScriptParser parser(fileName);
  for (size_t i = 0; i < events->size(); ++i) {
    Result<Event> e = parser.parseEvent(i, (*events)[i]);
    if (!e) return e.error();
    script.events_.push_back(std::move(*e));
  }
  return script;
}

// The layout is put together by hand to give each event a line of its own, while `dump` handles
// the quoting of the values.
std::string InputScript::text() const {
  nlohmann::ordered_json session = sessionJson(session_);
  std::string out;
  const auto writeEvents = [&](const std::string& indent) {
    // JSON allows no comma after the last element, so that one gets a bare newline.
    for (size_t i = 0; i < events_.size(); ++i)
      out += indent + eventJson(events_[i]).dump() + (i + 1 < events_.size() ? ",\n" : "\n");
  };
  if (session.empty()) {
    out = "[\n";
    writeEvents("  ");
    return out + "]\n";
  }
  out = "{\n";
  // The comma after each field is valid because "events" always follows.
  for (const auto& [name, value] : session.items()) out += "  \"" + name + "\": " + value.dump() + ",\n";
  out += "  \"events\": [\n";
  writeEvents("    ");
  return out + "  ]\n}\n";
}

Result<InputScript> InputScript::load(const std::string& path) {
  // Looked at before it is opened: a FIFO would wait for a writer, and a device (/dev/urandom)
  // would be read without end.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0)
    return makeError(path + ": cannot open the input script: " + std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return makeError(path + ": the input script must be a regular file");
  const auto tooLarge = [&] {
    return makeError(path + ": the input script is larger than " + std::to_string(kMaxBytes >> 20) +
                     " MiB, the most a script may hold");
  };
  if (static_cast<uint64_t>(st.st_size) > kMaxBytes) return tooLarge();
  std::ifstream in(path, std::ios::binary);
  if (!in) return makeError(path + ": cannot open the input script");
  // Read with the bound too, since the file may have grown since it was looked at.
  std::string text;
  char chunk[1 << 16];
  // The length is tested before each chunk, so at most one chunk of 65536 bytes is read past the
  // limit, enough to tell that the file is too large.
  while (in && text.size() <= kMaxBytes) {
    in.read(chunk, sizeof chunk);
    // The last read usually comes up short and sets the fail flag, yet `gcount` still gives the
    // bytes it delivered; they must be appended before the loop tests the stream again.
    text.append(chunk, static_cast<size_t>(in.gcount()));
  }
  // Tests `bad` and not `fail`, since merely reaching the end of the file sets the fail flag too.
  if (in.bad()) return makeError(path + ": cannot read the input script");
  if (text.size() > kMaxBytes) return tooLarge();
  return parse(text, path);
}

}  // namespace ra
