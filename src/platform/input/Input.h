// The input state of one frame: the primary pointer, mouse buttons, touches, keys and named axes.
// Sources only queue raw events; `beginFrame` applies them in arrival order, so a press and a
// release that fall inside one frame both count in that frame and nothing is lost between frames.
#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/AxisSettings.h"

namespace ra {

class InputRecorder;

/// Touch phases, numbered as touch data uses them.
namespace TouchPhase {
inline constexpr int Began = 0;
inline constexpr int Moved = 1;
inline constexpr int Stationary = 2;
inline constexpr int Ended = 3;
inline constexpr int Canceled = 4;
}  // namespace TouchPhase

/// What happened to the primary pointer (mouse button 0 or the first finger).
enum class PointerAction { Down, Move, Up };

/// One finger as seen in the current frame. Positions are screen pixels, origin bottom-left.
struct Touch {
  int fingerId = 0;
  Vector2 position;       ///< where the finger is at the end of the frame's events
  Vector2 deltaPosition;  ///< movement during this frame's events; zero in the began frame
  int phase = TouchPhase::Began;
};

/// Per-frame input state, fed by input sources and read by components.
class Input {
 public:
  static constexpr int kMouseButtons = 3;

  Input();

  /// Applies every event queued since the last frame in order and advances the axes by
  /// `unscaledDeltaTime` seconds. Went-down/went-up flags last until the next call.
  void beginFrame(float unscaledDeltaTime);

  // --- Raw events, queued until the next beginFrame --------------------------------------------

  /// Primary pointer (mouse button 0) at `position` in screen pixels, origin bottom-left. Positions
  /// off the screen are valid; they must be finite.
  void pushPointer(PointerAction action, Vector2 position);
  /// Mouse button 0..2 at the pointer's current position; button 0 is the primary pointer.
  void pushMouseButton(int button, bool down);
  /// A finger event; `phase` is a TouchPhase. Touches do not move the primary pointer.
  void pushTouch(int fingerId, int phase, Vector2 position);
  /// A finger event that also drives the primary pointer when this finger is the primary one: the
  /// finger that goes down while no finger holds the pointer. When it lifts the pointer goes up;
  /// fingers still down do not take the pointer over, the next finger to go down does.
  void pushTouchWithPointer(int fingerId, int phase, Vector2 position);
  /// A key by name (see KeyNames.h); an unknown name is a programming error.
  void pushKey(std::string_view name, bool down);
  /// Every raw event pushed from now on also goes to `recorder` (null: none); not owned.
  void setRecorder(InputRecorder* recorder) { recorder_ = recorder; }

  /// The screen (or window drawable) size in pixels; takes effect at once, not at the next frame.
  void setScreenSize(int width, int height);

  // --- Queries about the current frame ---------------------------------------------------------

  int screenWidth() const { return screenWidth_; }
  int screenHeight() const { return screenHeight_; }

  /// The primary pointer went down during this frame.
  bool pointerDown() const { return buttons_[0].down; }
  /// The primary pointer is down after this frame's events.
  bool pointerHeld() const { return buttons_[0].held; }
  /// The primary pointer went up during this frame.
  bool pointerUp() const { return buttons_[0].up; }
  /// The pointer's last position in screen pixels, origin bottom-left.
  Vector2 pointerPosition() const { return pointer_; }

  bool mouseButtonDown(int button) const { return buttonState(button).down; }
  bool mouseButton(int button) const { return buttonState(button).held; }
  bool mouseButtonUp(int button) const { return buttonState(button).up; }

  /// Fingers of this frame, including those that ended or were canceled in it, in began order.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  /// Touch `i` of this frame, 0 <= i < touchCount().
  Touch touch(int i) const;

  /// The key went down during this frame. Unknown names are programming errors.
  bool keyDown(std::string_view name) const { return keyState(name).down; }
  /// The key is held after this frame's events.
  bool key(std::string_view name) const { return keyState(name).held; }
  /// The key went up during this frame.
  bool keyUp(std::string_view name) const { return keyState(name).up; }

  /// Smoothed axis value in [-1, 1]; an axis name not in the settings is a programming error.
  float axis(std::string_view name) const;
  /// -1, 0 or 1 from the keys held now; opposite keys cancel.
  float axisRaw(std::string_view name) const;
  /// True when an axis of this name is configured.
  bool hasAxis(std::string_view name) const;
  /// Replaces the axis settings (they must pass validateAxes); every axis restarts at 0.
  void setAxes(std::vector<AxisSettings> axes);
  const std::vector<AxisSettings>& axes() const { return axisSettings_; }

 private:
  struct ButtonState {
    bool held = false, down = false, up = false;
  };
  struct Event {
    enum class Kind { Pointer, Button, Touch, Key } kind;
    PointerAction action = PointerAction::Move;
    int index = 0;  // button, finger id or key index
    int phase = 0;
    bool down = false;
    Vector2 position;
  };
  struct TouchState {
    Touch touch;
    int deferredPhase = -1;  // an end that arrived in the began frame, reported next frame
    bool ending() const;
  };
  struct AxisKeys {
    std::vector<int> negative, positive;
  };

  const ButtonState& buttonState(int button) const;
  const ButtonState& keyState(std::string_view name) const;
  static void press(ButtonState& b, bool down);
  void queuePointer(PointerAction action, Vector2 position);
  void queueTouch(int fingerId, int phase, Vector2 position);
  void apply(const Event& e);
  void applyTouch(int fingerId, int phase, Vector2 position);
  void startTouchFrame();
  TouchState* liveTouch(int fingerId);
  float rawValue(size_t axisIndex) const;
  void advanceAxes(float dt);

  std::vector<Event> queue_;
  ButtonState buttons_[kMouseButtons];
  std::vector<ButtonState> keys_;
  Vector2 pointer_;
  std::vector<TouchState> touches_;
  std::vector<AxisSettings> axisSettings_;
  std::vector<AxisKeys> axisKeys_;
  std::vector<float> axisValues_;
  int pointerFinger_ = -1;  // finger driving the pointer, tracked at push time
  InputRecorder* recorder_ = nullptr;
  int screenWidth_ = 0, screenHeight_ = 0;
};

}  // namespace ra
