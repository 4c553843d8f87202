// The window's input: mouse as the primary pointer, the first finger as the primary pointer and
// every finger as a touch, keys by name. Window coordinates (top-left origin, points) become the
// game's screen pixels (bottom-left origin) inside the letterboxed viewport. It also tells the app
// when the window is minimised or loses focus, so the game pauses and resumes without a time jump.
#pragma once
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "platform/core/Vector.h"
#include "platform/input/InputSource.h"

struct SDL_Window;
union SDL_Event;

namespace ra {

class WindowInputSource final : public InputSource {
 public:
  /// Reads the events of this window; no ownership is taken.
  explicit WindowInputSource(SDL_Window* window);

  /// Where the game's screen sits in the window's drawable, in drawable pixels with the origin at
  /// the bottom left (the render target's viewport). Until set, the whole drawable.
  void setViewport(int x, int y, int width, int height);

  void pump(Input& input, double unscaledTimeNow) override;

  /// The window was asked to close.
  bool quitRequested() const { return quit_; }
  /// Minimised, hidden or without focus: the app should not advance the game.
  bool paused() const { return paused_; }
  /// True once after a pause ended: the app restarts its frame clock so the pause is no frame time.
  bool takeResumed();

  /// Lower-case key name of an SDL key code, or empty when the game has no name for it.
  static std::string_view keyName(int sdlKeycode);
  /// A window position (points, top-left origin) in game screen pixels (bottom-left origin).
  Vector2 toScreen(float windowX, float windowY) const;

 private:
  void handle(const SDL_Event& e, Input& input);
  void setPaused(bool on, Input& input);
  void releaseAll(Input& input);
  int fingerSlot(int64_t sdlFinger, bool create);

  SDL_Window* window_;
  int vx_ = 0, vy_ = 0, vw_ = 0, vh_ = 0;
  bool viewportSet_ = false;
  bool quit_ = false, paused_ = false, resumed_ = false;
  bool pointerHeld_ = false;
  Vector2 lastPointer_;
  std::vector<std::string_view> heldKeys_;
  std::map<int64_t, int> fingers_;  // SDL finger id to the small id the game sees
  std::map<int, Vector2> fingerPositions_;
};

}  // namespace ra
