// An input source turns something outside the frame (a window, a script, a bot) into raw events
// on an Input. The frame loop pumps each source once per frame, before Input::beginFrame.
#pragma once

namespace ra {

class Input;

/// Feeds raw events into an Input.
class InputSource {
 public:
  virtual ~InputSource();
  /// Queues every event due at or before `unscaledTimeNow` (seconds since the run began).
  virtual void pump(Input& input, double unscaledTimeNow) = 0;
};

}  // namespace ra
