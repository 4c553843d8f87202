/*
 * Translates SDL window, mouse, touch and keyboard events into pushes on an Input. `pump` sets the
 * screen size, then drains the SDL queue through `handle`, which converts positions with
 * `toScreen`, key codes with `keyName` and finger ids with `fingerSlot`. Held keys, the left
 * button and the fingers are tracked so that `releaseAll` can end them when the window is hidden
 * or loses focus, and so that a release without a known press is dropped.
 */
#include "platform/input/WindowInputSource.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"

namespace ra {

namespace {

struct KeyPair {
  SDL_Keycode code;
  const char* name;
};

// The names must be spelt as in keynames::kNamed, since keyName looks them up there and returns an
// empty view for one it cannot find.
constexpr KeyPair kKeys[] = {
    {SDLK_SPACE, "space"},
    {SDLK_RETURN, "return"},
    {SDLK_ESCAPE, "escape"},
    {SDLK_BACKSPACE, "backspace"},
    {SDLK_TAB, "tab"},
    {SDLK_DELETE, "delete"},
    {SDLK_INSERT, "insert"},
    {SDLK_HOME, "home"},
    {SDLK_END, "end"},
    {SDLK_PAGEUP, "page up"},
    {SDLK_PAGEDOWN, "page down"},
    {SDLK_LEFT, "left"},
    {SDLK_RIGHT, "right"},
    {SDLK_UP, "up"},
    {SDLK_DOWN, "down"},
    {SDLK_LSHIFT, "left shift"},
    {SDLK_RSHIFT, "right shift"},
    {SDLK_LCTRL, "left ctrl"},
    {SDLK_RCTRL, "right ctrl"},
    {SDLK_LALT, "left alt"},
    {SDLK_RALT, "right alt"},
    {SDLK_BACKQUOTE, "backquote"},
    {SDLK_MINUS, "minus"},
    {SDLK_EQUALS, "equals"},
    {SDLK_LEFTBRACKET, "left bracket"},
    {SDLK_RIGHTBRACKET, "right bracket"},
    {SDLK_BACKSLASH, "backslash"},
    {SDLK_SEMICOLON, "semicolon"},
    {SDLK_QUOTE, "quote"},
    {SDLK_COMMA, "comma"},
    {SDLK_PERIOD, "period"},
    {SDLK_SLASH, "slash"},
    {SDLK_KP_ENTER, "keypad enter"},
    {SDLK_KP_PLUS, "keypad plus"},
    {SDLK_KP_MINUS, "keypad minus"},
    {SDLK_KP_MULTIPLY, "keypad multiply"},
    {SDLK_KP_DIVIDE, "keypad divide"},
    {SDLK_KP_PERIOD, "keypad period"},
    {SDLK_CAPSLOCK, "caps lock"},
    {SDLK_PAUSE, "pause"},
};

}  // namespace

WindowInputSource::WindowInputSource(SDL_Window* window) : window_(window) {}

void WindowInputSource::setViewport(int x, int y, int width, int height) {
  vx_ = x;
  vy_ = y;
  vw_ = width;
  vh_ = height;
  // A width or height of zero or less returns to using the whole drawable.
  viewportSet_ = width > 0 && height > 0;
}

std::string_view WindowInputSource::keyName(int code) {
  std::string name;
  // SDL's codes for letters and digits are their ASCII characters, and F1 to F12 are consecutive,
  // so SDLK_F1 + 4 gives "f5".
  if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
    name = std::string(1, char(code));
  else if (code >= SDLK_F1 && code <= SDLK_F12)
    name = "f" + std::to_string(code - SDLK_F1 + 1);
  else
    for (const KeyPair& k : kKeys)
      if (k.code == code) name = k.name;
  int i = name.empty() ? -1 : keyIndex(name);
  // The view points into the fixed key table, so it outlives the call.
  return i < 0 ? std::string_view{} : keyNames()[size_t(i)];
}

// In a window of 800x600 points with a 1600x1200 drawable and a viewport at (100, 0), the point
// (400, 150) becomes (800, 900) in the drawable and (700, 900) on the game's screen. Nothing is
// clamped, so a point outside the viewport gives a position off the screen.
Vector2 WindowInputSource::toScreen(float wx, float wy) const {
  int ww = 1, wh = 1, dw = 1, dh = 1;
  if (window_) {
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
  }
  if (ww <= 0 || wh <= 0) return {};
  // High-DPI windows have more drawable pixels than points.
  float px = wx * float(dw) / float(ww), py = float(dh) - wy * float(dh) / float(wh);
  return viewportSet_ ? Vector2{px - float(vx_), py - float(vy_)} : Vector2{px, py};
}

bool WindowInputSource::takeResumed() {
  bool r = resumed_;
  resumed_ = false;
  return r;
}

// Returns -1 for an unknown finger unless `create` is set. With ids 0 and 2 in use, a new finger
// gets 1.
int WindowInputSource::fingerSlot(int64_t sdlFinger, bool create) {
  auto it = fingers_.find(sdlFinger);
  if (it != fingers_.end()) return it->second;
  if (!create) return -1;
  // The lowest id not in use, as phones number their fingers.
  int id = 0;
  while (std::any_of(fingers_.begin(), fingers_.end(), [&](auto& f) { return f.second == id; })) ++id;
  fingers_[sdlFinger] = id;
  return id;
}

void WindowInputSource::releaseAll(Input& input) {
  // Releases that happen while the window has no focus never arrive; end everything held now so
  // nothing stays stuck down after the pause.
  for (std::string_view k : heldKeys_) input.pushKey(k, false);
  // Once the list is empty, a late key-up for one of these keys is ignored by `handle`, so the
  // game sees one release per press.
  heldKeys_.clear();
  if (pointerHeld_) input.pushPointer(PointerAction::Up, lastPointer_);
  pointerHeld_ = false;
  // Each id in `fingers_` has a position, because `handle` stores one right after it assigns the
  // id.
  for (auto& [sdl, id] : fingers_) input.pushTouchWithPointer(id, TouchPhase::Canceled, fingerPositions_[id]);
  fingers_.clear();
  fingerPositions_.clear();
}

void WindowInputSource::setPaused(bool on, Input& input) {
  // Minimising can bring several of these window events in a row; only the first changes anything.
  // A focus gain without a pause before it does not set `resumed_` either.
  if (on == paused_) return;
  paused_ = on;
  if (on)
    releaseAll(input);
  else
    resumed_ = true;
}

// The size is set again on each pump, before the events, so a resized window is picked up without
// an event of its own.
void WindowInputSource::pump(Input& input, double) {
  if (window_) {
    int dw = 0, dh = 0;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    if (viewportSet_)
      input.setScreenSize(vw_, vh_);
    else
      input.setScreenSize(dw, dh);
  }
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e, input);
}

void WindowInputSource::handle(const SDL_Event& e, Input& input) {
  switch (e.type) {
    case SDL_QUIT:
      quit_ = true;
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_FOCUS_LOST:
          setPaused(true, input);
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          setPaused(false, input);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // fingers come as touches
      lastPointer_ = toScreen(float(e.motion.x), float(e.motion.y));
      input.pushPointer(PointerAction::Move, lastPointer_);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      lastPointer_ = toScreen(float(e.button.x), float(e.button.y));
      if (e.button.button == SDL_BUTTON_LEFT) {
        // Drops a button event that changes nothing, such as the release that follows a pause in
        // which releaseAll already sent the "up".
        if (down == pointerHeld_) break;
        pointerHeld_ = down;
        input.pushPointer(down ? PointerAction::Down : PointerAction::Up, lastPointer_);
      } else if (e.button.button == SDL_BUTTON_RIGHT || e.button.button == SDL_BUTTON_MIDDLE) {
        // SDL numbers the middle button 2 and the right one 3; the game uses 1 for right and 2 for
        // middle.
        input.pushMouseButton(e.button.button == SDL_BUTTON_RIGHT ? 1 : 2, down);
      }
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      int w = 0, h = 0;
      if (window_) SDL_GetWindowSize(window_, &w, &h);
      // SDL gives finger positions as fractions of the window, while toScreen expects points: 0.5
      // in a window 800 wide becomes 400.
      Vector2 p = toScreen(e.tfinger.x * float(w), e.tfinger.y * float(h));
      int phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                  : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                           : TouchPhase::Moved;
      // Only a press may create an id; motion and release must find the one already assigned.
      int id = fingerSlot(int64_t(e.tfinger.fingerId), phase == TouchPhase::Began);
      if (id < 0) break;  // a finger that went down before the window had focus
      fingerPositions_[id] = p;
      input.pushTouchWithPointer(id, phase, p);
      // The id is freed after the push, so the next finger to go down can take it.
      if (phase == TouchPhase::Ended) {
        fingers_.erase(int64_t(e.tfinger.fingerId));
        fingerPositions_.erase(id);
      }
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // The system's key repeat is dropped, so holding a key gives a single "down".
      if (e.key.repeat) break;
      std::string_view name = keyName(e.key.keysym.sym);
      if (name.empty()) break;
      bool down = e.type == SDL_KEYDOWN;
      // The push_back below may invalidate `it`, which does no harm because only the release
      // branch uses it afterwards.
      auto it = std::find(heldKeys_.begin(), heldKeys_.end(), name);
      if (down && it == heldKeys_.end()) heldKeys_.push_back(name);
      if (!down) {
        if (it == heldKeys_.end()) break;  // its press went to another window
        heldKeys_.erase(it);
      }
      input.pushKey(name, down);
      break;
    }
    default:
      break;
  }
}

}  // namespace ra
