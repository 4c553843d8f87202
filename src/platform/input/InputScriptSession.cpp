/*
 * Turns the JSON object of a recorded session into an InputScript::Session and back, and writes
 * single events as JSON. Reading refuses unknown field names first, then takes each optional field
 * in a fixed order and stops at the first error, so a failed read can leave the output partly
 * filled. The writers use the same field names and ordered JSON, which keeps the order of
 * insertion.
 */
#include "platform/input/InputScriptSession.h"

#include <climits>
#include <cmath>

namespace ra {
namespace {

using nlohmann::json;
using Event = InputScript::Event;

// Indexed by Event::phase when an event is written, so the order has to match the TouchPhase
// values and a phase must lie in 0..4.
const char* const kPhaseNames[] = {"began", "moved", "stationary", "ended", "canceled"};
const char* const kSessionFields[] = {"scene", "seed", "screen", "fps", "frames", "steps", "store", "events"};

// Splits at the first 'x' and requires std::stoi to use up both halves: in "540x960px" it reads 3
// of the 5 characters after the 'x', so the size is refused. Missing digits and overflow make stoi
// throw, which also gives false. Signs pass, so the caller has to check the range.
bool parseSize(const std::string& s, int& w, int& h) {
  size_t x = s.find('x');
  if (x == std::string::npos || x == 0 || x + 1 >= s.size()) return false;
  try {
    size_t a = 0, b = 0;
    w = std::stoi(s.substr(0, x), &a);
    h = std::stoi(s.substr(x + 1), &b);
    return a == x && b == s.size() - x - 1;
  } catch (...) {
    return false;
  }
}

// A step is stored as float, so a value such as 1e39, finite as a double, is refused because it is
// not finite as a float.
bool isFloatStep(const json& v) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && d >= 0 && std::isfinite(static_cast<float>(d));
}

}  // namespace

// Expects a fresh `out`: absent fields are left as they are and steps are appended to what is
// there.
Result<void> parseScriptSession(const json& root, const std::string& fileName, InputScript::Session& out) {
  const auto fail = [&](const std::string& field, const std::string& message) -> Result<void> {
    return makeError(fileName + ": \"" + field + "\" " + message);
  };
  for (const auto& [name, value] : root.items()) {
    bool known = false;
    for (const char* f : kSessionFields) known = known || name == f;
    if (!known)
      return makeError(fileName + ": unknown field \"" + name +
                       "\" (expected \"events\", \"scene\", \"seed\", \"screen\", \"fps\", \"frames\", "
                       "\"steps\" or \"store\")");
  }
  if (root.contains("scene")) {
    const json& s = root["scene"];
    if (s.is_number_integer() && s.get<long long>() >= 0 && s.get<long long>() <= INT_MAX)
      out.scene = s.get<int>();
    else if (s.is_string() && !s.get<std::string>().empty())
      out.sceneFile = s.get<std::string>();
    else
      return fail("scene", "must be a build index >= 0 or a scene file");
  }
  if (root.contains("seed")) {
    const json& s = root["seed"];
    // Seeds above 9223372036854775807 fit only the unsigned form, so that test comes first; the
    // other accepts a non-negative value held as a signed integer.
    if (!s.is_number_unsigned() && !(s.is_number_integer() && s.get<long long>() >= 0))
      return fail("seed", "must be a whole number from 0 to 18446744073709551615");
    out.seed = s.get<uint64_t>();
  }
  if (root.contains("screen")) {
    int w = 0, h = 0;
    const json& s = root["screen"];
    if (!s.is_string() || !parseSize(s.get<std::string>(), w, h) || w < 16 || h < 16 || w > 16384 ||
        h > 16384)
      return fail("screen", "must be \"WIDTHxHEIGHT\" in pixels from 16 to 16384, e.g. \"1080x1920\"");
    out.screenWidth = w;
    out.screenHeight = h;
  }
  if (root.contains("fps")) {
    const json& f = root["fps"];
    if (!f.is_number() || !(f.get<double>() >= 1 && f.get<double>() <= 1000))
      return fail("fps", "must be frames per second in 1..1000");
    out.fps = static_cast<float>(f.get<double>());
  }
  if (root.contains("frames")) {
    const json& f = root["frames"];
    if (!f.is_number_integer() || f.get<long long>() < 0 || f.get<long long>() > INT_MAX)
      return fail("frames", "must be a frame count from 0 to " + std::to_string(INT_MAX));
    out.frames = f.get<int>();
  }
  if (root.contains("steps")) {
    const json& s = root["steps"];
    if (!s.is_array()) return fail("steps", "must be a list of time steps in seconds");
    for (size_t i = 0; i < s.size(); ++i) {
      if (!isFloatStep(s[i]))
        return makeError(fileName + ": \"steps\" " + std::to_string(i) +
                         ": must be a finite number of seconds >= 0");
      out.steps.push_back(static_cast<float>(s[i].get<double>()));
    }
    // Relies on "frames" having been read above. With "frames": 3 and two steps the file is
    // refused; without "frames", the number of steps is not checked.
    if (out.frames && size_t(*out.frames) != out.steps.size())
      return fail("frames", "is " + std::to_string(*out.frames) + " but \"steps\" holds " +
                                std::to_string(out.steps.size()) + " time steps (one per frame)");
  }
  if (root.contains("store")) {
    const json& s = root["store"];
    if (!s.is_object()) return fail("store", "must be an object of store keys and whole numbers");
    // Created before the loop so that an empty object gives a store that is present but empty,
    // unlike a file without the field.
    out.store.emplace();
    for (const auto& [key, value] : s.items()) {
      if (!value.is_number_integer() || value.get<long long>() < INT_MIN || value.get<long long>() > INT_MAX)
        return makeError(fileName + ": \"store\" key \"" + key + "\": must be a whole number from " +
                         std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX));
      (*out.store)[key] = value.get<int>();
    }
  }
  return {};
}

nlohmann::ordered_json sessionJson(const InputScript::Session& s) {
  // Starts as an empty object because a default-constructed value is null, which a session without
  // fields would otherwise return.
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  if (s.scene) j["scene"] = *s.scene;
  // Shares the "scene" key with the build index, so the file name wins if both are set; parsing
  // sets only one.
  if (!s.sceneFile.empty()) j["scene"] = s.sceneFile;
  if (s.seed) j["seed"] = *s.seed;
  if (s.screenWidth && s.screenHeight)
    j["screen"] = std::to_string(*s.screenWidth) + "x" + std::to_string(*s.screenHeight);
  // Written as the float the run used, so reading it back gives the same bits.
  if (s.fps) j["fps"] = *s.fps;
  if (s.frames) j["frames"] = *s.frames;
  if (!s.steps.empty()) j["steps"] = s.steps;
  if (s.store) j["store"] = *s.store;
  return j;
}

nlohmann::ordered_json eventJson(const Event& e) {
  nlohmann::ordered_json j;
  j["t"] = e.t;
  // Pointer and touch events are written with their position even when the script they came from
  // left it out.
  const auto position = [&] {
    j["x"] = e.position.x;
    j["y"] = e.position.y;
  };
  switch (e.kind) {
    case Event::Kind::Pointer:
      j["pointer"] = e.pointer == PointerAction::Down ? "down"
                     : e.pointer == PointerAction::Up ? "up"
                                                      : "move";
      position();
      break;
    case Event::Kind::Button:
      j["button"] = e.index;
      j["action"] = e.down ? "down" : "up";
      break;
    case Event::Kind::Touch:
      j["touch"] = e.index;
      j["phase"] = kPhaseNames[e.phase];
      position();
      break;
    case Event::Kind::Key:
      j["key"] = e.key;
      j["action"] = e.down ? "down" : "up";
      break;
  }
  return j;
}

}  // namespace ra
