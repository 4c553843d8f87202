// Keeps the raw events an Input receives, timed by the run's unscaled clock, and each frame's time
// step, so that a session (the window's included) can be written as an input script and replayed
// headless to the same world. Events are kept as the script's parser will check them: a pointer
// "down" while the recorded pointer is down (or an "up" while it is up) is kept as a "move", which
// is all the Input makes of it.
#pragma once
#include <functional>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace ra {

class InputRecorder {
 public:
  /// `clock` gives the unscaled run time the events are stamped with (the frame being started).
  explicit InputRecorder(std::function<double()> clock) : clock_(std::move(clock)) {}

  void pointer(PointerAction action, Vector2 position);
  /// Mouse buttons 1 and 2; button 0 is kept as the pointer at its last position.
  void button(int button, bool down);
  /// A finger; replayed through the window's path, where the first finger drives the pointer.
  void touch(int fingerId, int phase, Vector2 position);
  void key(std::string_view name, bool down);
  /// One frame's unscaled time step, as given to the engine.
  void step(float seconds) { steps_.push_back(seconds); }

  /// The recording as a script: `session` with the frame count, and the steps unless every one of
  /// them is 1 / `session.fps` (a fixed-step run, which replays from the frame count alone).
  InputScript script(InputScript::Session session) const;

 private:
  InputScript::Event stamped(InputScript::Event::Kind kind) const;

  std::function<double()> clock_;
  std::vector<InputScript::Event> events_;
  std::vector<float> steps_;
  bool pointerDown_ = false;
  Vector2 lastPointer_;
};

}  // namespace ra
