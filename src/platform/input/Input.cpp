/*
 * Turns queued raw events into the state of one frame. The push methods check an event, pass it to
 * the recorder if there is one and append it to `queue_`; nothing a query returns changes until
 * `beginFrame` drains that queue. There the one-frame flags are cleared and the touches aged
 * first, then the events are applied, and the axes are eased last because they read the held keys
 * the events leave behind. Only `pointerFinger_` and the screen size are updated outside that
 * step.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/input/InputRecorder.h"
#include "platform/input/KeyNames.h"

namespace ra {
namespace {

bool isFinite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool isEndPhase(int phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// Lands exactly on the target once it is within `maxDelta`, so a value never overshoots: 0.9 moved
// toward 1 by 0.2 gives 1, not 1.1.
float moveTowards(float value, float target, float maxDelta) {
  if (std::fabs(target - value) <= maxDelta) return target;
  return value + (target > value ? maxDelta : -maxDelta);
}

// With asserts compiled out an unknown name comes back as a negative index, so callers must test
// the result before indexing `keys_` with it.
int requireKey(std::string_view name) {
  int k = keyIndex(name);
  assert(k >= 0 && "unknown key name");
  return k;
}

}  // namespace

// True from the moment an end is applied, even while it waits in `deferredPhase`. Such an entry
// takes no more events, and a new began with the same finger id gets an entry of its own.
bool Input::TouchState::ending() const { return isEndPhase(touch.phase) || deferredPhase >= 0; }

Input::Input() : keys_(static_cast<size_t>(keyCount())) { setAxes(defaultAxes()); }

void Input::beginFrame(float unscaledDeltaTime) {
  assert(std::isfinite(unscaledDeltaTime) && unscaledDeltaTime >= 0);
  for (ButtonState& b : buttons_) b.down = b.up = false;
  for (ButtonState& k : keys_) k.down = k.up = false;
  // Has to run before the queue is applied: it resets phases and deltas that the new events then
  // fill in.
  startTouchFrame();
  for (const Event& e : queue_) apply(e);
  queue_.clear();
  advanceAxes(unscaledDeltaTime);
}

void Input::pushPointer(PointerAction action, Vector2 position) {
  assert(isFinite(position));
  if (!isFinite(position)) return;
  if (recorder_) recorder_->pointer(action, position);
  queuePointer(action, position);
}

void Input::queuePointer(PointerAction action, Vector2 position) {
  queue_.push_back({Event::Kind::Pointer, action, 0, 0, false, position});
}

void Input::pushMouseButton(int button, bool down) {
  assert(button >= 0 && button < kMouseButtons);
  if (button < 0 || button >= kMouseButtons) return;
  if (recorder_) recorder_->button(button, down);
  // The empty position is never read, since `apply` leaves `pointer_` alone for button events.
  // Button 0 shares `buttons_[0]` with the pointer events.
  queue_.push_back({Event::Kind::Button, PointerAction::Move, button, 0, down, {}});
}

void Input::pushTouch(int fingerId, int phase, Vector2 position) {
  assert(phase >= TouchPhase::Began && phase <= TouchPhase::Canceled);
  assert(isFinite(position));
  if (!isFinite(position)) return;
  if (recorder_) recorder_->touch(fingerId, phase, position);
  queueTouch(fingerId, phase, position);
}

void Input::queueTouch(int fingerId, int phase, Vector2 position) {
  queue_.push_back({Event::Kind::Touch, PointerAction::Move, fingerId, phase, false, position});
}

// Recorded as the touch alone: a replay takes this same path, which makes the pointer events again.
void Input::pushTouchWithPointer(int fingerId, int phase, Vector2 position) {
  pushTouch(fingerId, phase, position);
  // `pushTouch` does not tell whether it dropped the event, so the position is tested again before
  // it may drive the pointer.
  if (!isFinite(position)) return;
  // The finger is claimed while pushing, not while applying, so several fingers in one frame sort
  // themselves out: began 4, ended 4, began 5 queues down, up, down. A second began from the
  // finger that already holds the pointer queues no pointer event.
  if (phase == TouchPhase::Began && pointerFinger_ < 0) {
    pointerFinger_ = fingerId;
    queuePointer(PointerAction::Down, position);
  } else if (fingerId != pointerFinger_) {
    return;
  } else if (isEndPhase(phase)) {
    pointerFinger_ = -1;
    queuePointer(PointerAction::Up, position);
  } else if (phase == TouchPhase::Moved) {
    queuePointer(PointerAction::Move, position);
  }
}

void Input::pushKey(std::string_view name, bool down) {
  int k = requireKey(name);
  if (k < 0) return;
  if (recorder_) recorder_->key(name, down);
  queue_.push_back({Event::Kind::Key, PointerAction::Move, k, 0, down, {}});
}

void Input::setScreenSize(int width, int height) {
  assert(width >= 0 && height >= 0);
  screenWidth_ = width;
  screenHeight_ = height;
}

Touch Input::touch(int i) const {
  assert(i >= 0 && i < touchCount());
  return touches_[static_cast<size_t>(i)].touch;
}

// Out-of-range names and buttons assert; in a release build they read as never pressed.
const Input::ButtonState& Input::buttonState(int button) const {
  // Static, because the caller receives a reference that must outlive this call.
  static const ButtonState kNever;
  assert(button >= 0 && button < kMouseButtons);
  return button >= 0 && button < kMouseButtons ? buttons_[button] : kNever;
}

const Input::ButtonState& Input::keyState(std::string_view name) const {
  static const ButtonState kNever;
  int k = requireKey(name);
  return k >= 0 ? keys_[static_cast<size_t>(k)] : kNever;
}

// A repeated down (key repeat) or an up without a down changes nothing, so edges stay honest.
void Input::press(ButtonState& b, bool down) {
  // Only sets the edge flags; `beginFrame` clears them. A press and release in one frame therefore
  // leave `down` and `up` both true with `held` false.
  if (down && !b.held) {
    b.held = true;
    b.down = true;
  } else if (!down && b.held) {
    b.held = false;
    b.up = true;
  }
}

void Input::apply(const Event& e) {
  switch (e.kind) {
    case Event::Kind::Pointer:
      pointer_ = e.position;
      if (e.action != PointerAction::Move) press(buttons_[0], e.action == PointerAction::Down);
      break;
    case Event::Kind::Button:
      press(buttons_[e.index], e.down);
      break;
    case Event::Kind::Touch:
      applyTouch(e.index, e.phase, e.position);
      break;
    case Event::Kind::Key:
      press(keys_[static_cast<size_t>(e.index)], e.down);
      break;
  }
}

// Fingers reported as ended last frame are gone; an end that arrived in a touch's began frame
// is reported now; every other finger is stationary until an event says otherwise.
void Input::startTouchFrame() {
  // Must come before the loop below. A touch with a deferred end still has the phase Began here
  // and survives; if the loop ran first, its end would be erased before anyone could read it.
  std::erase_if(touches_, [](const TouchState& t) { return isEndPhase(t.touch.phase); });
  for (TouchState& t : touches_) {
    t.touch.deltaPosition = {};
    if (t.deferredPhase >= 0) {
      t.touch.phase = t.deferredPhase;
      t.deferredPhase = -1;
    } else {
      t.touch.phase = TouchPhase::Stationary;
    }
  }
}

// Skips ending entries, so one finger id can appear twice in a frame: a finger that lifts and
// lands again is listed once as ended and once as began. At most one entry per id is live.
Input::TouchState* Input::liveTouch(int fingerId) {
  for (TouchState& t : touches_) {
    if (t.touch.fingerId == fingerId && !t.ending()) return &t;
  }
  return nullptr;
}

void Input::applyTouch(int fingerId, int phase, Vector2 position) {
  TouchState* t = liveTouch(fingerId);
  if (phase == TouchPhase::Began) {
    // A began for a finger that is already down restarts it rather than duplicating it.
    if (!t) t = &touches_.emplace_back();
    // `deferredPhase` needs no reset, since `liveTouch` returns only touches without one and a new
    // entry starts at -1.
    t->touch = Touch{fingerId, position, {}, TouchPhase::Began};
    return;
  }
  // Events for a finger that is not down (lost began, or after its end) carry no state to update.
  if (!t) return;
  // Adds up over the frame: x going from 10 to 14 and then to 19 gives 4 + 5 = 9. An end event's
  // last bit of movement counts too.
  if (t->touch.phase != TouchPhase::Began) t->touch.deltaPosition += position - t->touch.position;
  t->touch.position = position;
  if (phase == TouchPhase::Moved && t->touch.phase != TouchPhase::Began) {
    t->touch.phase = TouchPhase::Moved;
  } else if (isEndPhase(phase)) {
    // A finger must be seen as began for one frame, so an end inside that frame waits a frame.
    if (t->touch.phase == TouchPhase::Began) {
      t->deferredPhase = phase;
    } else {
      t->touch.phase = phase;
    }
  }
}

bool Input::hasAxis(std::string_view name) const {
  return std::any_of(axisSettings_.begin(), axisSettings_.end(),
                     [&](const AxisSettings& a) { return a.name == name; });
}

// Resolves key names to indices once, so the per-frame code does no name lookup. `axisSettings_`,
// `axisKeys_` and `axisValues_` run in parallel and must keep the same length and order.
void Input::setAxes(std::vector<AxisSettings> axes) {
  assert(validateAxes(axes).ok());
  axisSettings_ = std::move(axes);
  axisKeys_.clear();
  for (const AxisSettings& a : axisSettings_) {
    AxisKeys keys;
    for (const std::string& k : a.negativeKeys) {
      if (int i = requireKey(k); i >= 0) keys.negative.push_back(i);
    }
    for (const std::string& k : a.positiveKeys) {
      if (int i = requireKey(k); i >= 0) keys.positive.push_back(i);
    }
    axisKeys_.push_back(std::move(keys));
  }
  axisValues_.assign(axisSettings_.size(), 0.0f);
}

// Both directions held give 1 - 1 = 0, which `advanceAxes` treats like no key at all and eases by
// `gravity`.
float Input::rawValue(size_t axisIndex) const {
  auto anyHeld = [&](const std::vector<int>& keys) {
    return std::any_of(keys.begin(), keys.end(), [&](int k) { return keys_[static_cast<size_t>(k)].held; });
  };
  const AxisKeys& keys = axisKeys_[axisIndex];
  return (anyHeld(keys.positive) ? 1.0f : 0.0f) - (anyHeld(keys.negative) ? 1.0f : 0.0f);
}

void Input::advanceAxes(float dt) {
  for (size_t i = 0; i < axisSettings_.size(); ++i) {
    const AxisSettings& a = axisSettings_[i];
    float& value = axisValues_[i];
    float target = rawValue(i);
    if (target != 0) {
      // With a value of -0.6, a target of 1 and a step of 0.3, snapping reads 0.3 after this
      // frame; without it the value would only have reached -0.3.
      if (a.snap && value * target < 0) value = 0;
      value = moveTowards(value, target, a.sensitivity * dt);
    } else {
      value = moveTowards(value, 0, a.gravity * dt);
    }
  }
}

float Input::axis(std::string_view name) const {
  assert(hasAxis(name) && "unknown axis name");
  float best = 0;
  for (size_t i = 0; i < axisSettings_.size(); ++i) {
    if (axisSettings_[i].name != name) continue;
    // The dead zone affects only what is returned. The stored value keeps easing, so small steps
    // still add up and leave the zone.
    float v = std::fabs(axisValues_[i]) < axisSettings_[i].dead ? 0.0f : axisValues_[i];
    // The strict comparison lets the earlier entry win a tie, as between -0.5 and 0.5.
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

float Input::axisRaw(std::string_view name) const {
  assert(hasAxis(name) && "unknown axis name");
  float best = 0;
  for (size_t i = 0; i < axisSettings_.size(); ++i) {
    if (axisSettings_[i].name != name) continue;
    float v = rawValue(i);
    if (std::fabs(v) > std::fabs(best)) best = v;
  }
  return best;
}

}  // namespace ra
