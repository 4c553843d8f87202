/*
 * Plays a parsed script into an Input. Each pump moves the cursor `next_` over the time-ordered
 * events and pushes those that are due, so each is queued once and the scan can stop at the first
 * later one.
 */
#include "platform/input/ScriptedInputSource.h"

#include <utility>

#include "platform/input/Input.h"

namespace ra {
namespace {

constexpr double kTimeTolerance = 1e-6;

void push(Input& input, const InputScript::Event& e) {
  using Kind = InputScript::Event::Kind;
  switch (e.kind) {
    case Kind::Pointer:
      input.pushPointer(e.pointer, e.position);
      break;
    case Kind::Button:
      input.pushMouseButton(e.index, e.down);
      break;
    case Kind::Touch:
      // The same path as the window's fingers: the first finger down also drives the pointer.
      input.pushTouchWithPointer(e.index, e.phase, e.position);
      break;
    case Kind::Key:
      input.pushKey(e.key, e.down);
      break;
  }
}

}  // namespace

ScriptedInputSource::ScriptedInputSource(InputScript script) : script_(std::move(script)) {}

void ScriptedInputSource::pump(Input& input, double unscaledTimeNow) {
  const auto& events = script_.events();
  // With events at 0.1, 0.2 and 0.9 and a time of 0.5, one pump pushes two and leaves `next_` at
  // the third.
  while (next_ < events.size() && events[next_].t <= unscaledTimeNow + kTimeTolerance) {
    push(input, events[next_]);
    ++next_;
  }
}

// The parser keeps times from decreasing, so the last event has the greatest; back() needs a
// non-empty list.
double ScriptedInputSource::endTime() const {
  return script_.events().empty() ? 0.0 : script_.events().back().t;
}

}  // namespace ra
