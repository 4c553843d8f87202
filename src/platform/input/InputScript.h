// A scripted input file drives headless runs: a JSON list of timed events in screen pixels of the
// run's screen size (origin bottom-left). The whole file is checked when it is parsed, so a run
// never starts with a script that would fail halfway.
//
//   [{"t": 0.5, "pointer": "down", "x": 540, "y": 900},
//    {"t": 0.7, "pointer": "up"},                              // up/move without x, y: last
//    position
//    {"t": 1.0, "key": "space", "action": "down"},
//    {"t": 1.1, "button": 1, "action": "down"},                // mouse button 1 or 2
//    {"t": 1.2, "touch": 0, "phase": "began", "x": 10, "y": 20}]
//
// Times are seconds of unscaled run time, finite, >= 0 and non-decreasing. Positions must be
// finite; off-screen positions are valid. Pointer and finger events must follow a consistent
// down/up order ("up" only while down); keys may repeat "down" (like key repeat). A key given twice
// in one object is an error, as in every data file. A script is a regular file of at most
// kMaxBytes (a minute of events every frame takes well under 1 MiB).
//
// A recorded session (`--record-input`) is an object that keeps what the run was started with
// beside its events, so a replay needs nothing but the file:
//
//   {"scene": 2, "seed": 0, "screen": "540x960", "fps": 60, "frames": 3,
//    "steps": [0.016, 0.021, 0.015],                            // each frame's time step
//    "store": {"Coins": 30, "CurrentIndex": 3},                 // the store at the start
//    "events": [{"t": 0.037, "pointer": "down", "x": 270, "y": 480}]}
//
// Every field but "events" may be left out; "scene" is a build index or a scene file, "steps"
// (when given) holds one time step per frame, as many as "frames".
#pragma once
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Vector.h"
#include "platform/input/Input.h"

namespace ra {

/// A parsed, checked input script.
class InputScript {
 public:
  /// One timed event.
  struct Event {
    enum class Kind { Pointer, Button, Touch, Key };
    double t = 0;  ///< seconds of unscaled run time
    Kind kind = Kind::Pointer;
    PointerAction pointer = PointerAction::Move;  ///< Pointer events
    int index = 0;                                ///< button (1..2) or finger id
    int phase = TouchPhase::Began;                ///< Touch events
    std::string key;                              ///< Key events
    bool down = false;                            ///< Button and Key events
    Vector2 position;  ///< screen pixels; for Pointer and Touch events, filled in when omitted
  };

  /// What a recorded session was started with; each field is absent unless the file gives it.
  struct Session {
    std::optional<int> scene;  ///< build index
    std::string sceneFile;     ///< a scene file instead of a build index
    std::optional<uint64_t> seed;
    std::optional<int> screenWidth, screenHeight;
    std::optional<float> fps;
    std::optional<int> frames;  ///< frames the session ran
    std::vector<float> steps;   ///< each frame's unscaled time step, when they were not all 1/fps
    /// The store's contents when the session started (the level it resumed, coins, upgrades).
    std::optional<std::map<std::string, int>> store;
  };

  InputScript() = default;
  InputScript(Session session, std::vector<Event> events)
      : session_(std::move(session)), events_(std::move(events)) {}

  /// The largest script read: beyond it the file is refused before it is read.
  static constexpr size_t kMaxBytes = size_t(16) << 20;

  /// Parses a script; errors name `fileName`, the event's index and the field.
  static Result<InputScript> parse(const std::string& text, const std::string& fileName);
  /// Reads and parses the file at `path`, which must be a regular file of at most kMaxBytes;
  /// errors name the path.
  static Result<InputScript> load(const std::string& path);

  const std::vector<Event>& events() const { return events_; }
  const Session& session() const { return session_; }

  /// The script as a file `parse` reads back to the same events and session: the object form when
  /// the session has any field, else a plain list. One event per line.
  std::string text() const;

 private:
  Session session_;
  std::vector<Event> events_;
};

}  // namespace ra
