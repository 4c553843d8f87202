// Replays an input script: each pump queues the script's events that have come due, in script
// order, so that events falling between two frames are applied at the next frame in order.
#pragma once
#include <cstddef>

#include "platform/input/InputScript.h"
#include "platform/input/InputSource.h"

namespace ra {

/// An input source that plays back a parsed input script.
class ScriptedInputSource : public InputSource {
 public:
  /// Takes the script; nothing is kept of the file it came from.
  explicit ScriptedInputSource(InputScript script);

  /// Queues every event with t <= `unscaledTimeNow` not yet queued. A tolerance of 1 µs keeps an
  /// event at t = 0.5 in the frame whose accumulated time is 0.49999999 through rounding.
  void pump(Input& input, double unscaledTimeNow) override;

  /// True once every event has been queued.
  bool finished() const { return next_ >= script_.events().size(); }
  /// Time of the last event in seconds, or 0 for an empty script.
  double endTime() const;

 private:
  InputScript script_;
  size_t next_ = 0;
};

}  // namespace ra
