/*
 * Turns the raw events an Input passes on into script events, each stamped with a time that never
 * decreases, and joins them with the collected time steps when a script is asked for.
 */
#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <string>

namespace ra {

using Event = InputScript::Event;

Event InputRecorder::stamped(Event::Kind kind) const {
  Event e;
  e.kind = kind;
  e.t = clock_();
  // The clock never runs back, but a script must never either.
  if (!events_.empty()) e.t = std::max(e.t, events_.back().t);
  return e;
}

void InputRecorder::pointer(PointerAction action, Vector2 position) {
  Event e = stamped(Event::Kind::Pointer);
  if ((action == PointerAction::Down && pointerDown_) || (action == PointerAction::Up && !pointerDown_))
    action = PointerAction::Move;
  // Follows the action after the rewrite above, so a repeated down or up leaves the state as it
  // was.
  if (action != PointerAction::Move) pointerDown_ = action == PointerAction::Down;
  e.pointer = action;
  e.position = lastPointer_ = position;
  events_.push_back(e);
}

void InputRecorder::button(int button, bool down) {
  if (button == 0) return pointer(down ? PointerAction::Down : PointerAction::Up, lastPointer_);
  Event e = stamped(Event::Kind::Button);
  e.index = button;
  e.down = down;
  events_.push_back(e);
}

void InputRecorder::touch(int fingerId, int phase, Vector2 position) {
  Event e = stamped(Event::Kind::Touch);
  e.index = fingerId;
  e.phase = phase;
  e.position = position;
  events_.push_back(e);
}

void InputRecorder::key(std::string_view name, bool down) {
  Event e = stamped(Event::Kind::Key);
  e.key = std::string(name);
  e.down = down;
  events_.push_back(e);
}

InputScript InputRecorder::script(InputScript::Session session) const {
  session.frames = static_cast<int>(steps_.size());
  // The comparison is exact: at 60 fps each step must equal the float 1.0f / 60, and a single
  // differing step stores the whole list. Without `fps` the value is 0, so any nonzero step does
  // the same.
  const float fixed = session.fps ? 1.0f / *session.fps : 0.0f;
  if (!std::all_of(steps_.begin(), steps_.end(), [&](float s) { return s == fixed; })) session.steps = steps_;
  return InputScript(std::move(session), events_);
}

}  // namespace ra
