/*
 * Feeds hand-made SDL events through the real queue and checks the input state that comes out. A
 * test pushes its events, runs a frame to turn them into input, then reads the result, so a check
 * made before the frame would see the old state. Held keys and buttons carry over from frame to
 * frame within a test, while the fixture gives each test a new window, source and input.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/WindowInputSource.h"
#include "platform/render/RenderTarget.h"

namespace ra::test {
namespace {

// The offscreen target's hidden SDL window stands in for a desktop window: events pushed into
// SDL's queue come back through the source as a real window's would.
struct WindowInput : ::testing::Test {
  std::unique_ptr<RenderTarget> target;
  std::unique_ptr<WindowInputSource> source;
  Input input;
  void SetUp() override {
    auto t = RenderTarget::openOffscreen(180, 320, RenderTarget::Offscreen::Sdl);
    // A fatal failure in SetUp makes gtest skip the test body, so no test runs with a null target
    // or source.
    ASSERT_TRUE(t.ok()) << t.error().message;
    target = std::move(*t);
    ASSERT_NE(target->sdlWindow(), nullptr);
    source = std::make_unique<WindowInputSource>(target->sdlWindow());
    // Opening the window can itself queue events. Dropping them leaves the first pump with just
    // what the test pushed.
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  }
  void push(SDL_Event e) {
    e.common.timestamp = SDL_GetTicks();
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
  }
  void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    e.button.which = 0;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    push(e);
  }
  void windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    push(e);
  }
  void key(SDL_Keycode code, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = code;
    push(e);
  }
  void frame() {
    // Pump comes first, so that the events it gathers count as this frame's presses and releases.
    source->pump(input, 0);
    input.beginFrame(1.0f / 60);
  }
};

TEST_F(WindowInput, MouseIsThePrimaryPointerInBottomLeftScreenPixelsOfTheViewport) {
  // A letterboxed viewport 40 pixels above the window's bottom edge.
  source->setViewport(0, 40, 180, 240);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  frame();
  EXPECT_TRUE(input.pointerDown());
  // SDL counts y down from the window's top: 20 from the top is 300 from the bottom, and less the
  // 40 of the viewport's offset it is 260. That lies above the 240-high viewport, yet the press is
  // still reported.
  EXPECT_EQ(input.pointerPosition(), Vector2(10, 320 - 20 - 40));
  EXPECT_EQ(input.screenWidth(), 180);
  EXPECT_EQ(input.screenHeight(), 240);
  mouse(SDL_MOUSEBUTTONUP, 30, 300);
  frame();
  EXPECT_TRUE(input.pointerUp());
  EXPECT_EQ(input.pointerPosition(), Vector2(30, -20));  // below the viewport: off screen, still reported
}

TEST_F(WindowInput, KeysByNameAndUnknownKeysIgnored) {
  key(SDLK_e, true);
  key(SDLK_SPACE, true);
  key(SDLK_F5, true);
  key(SDLK_MENU, true);
  frame();
  EXPECT_TRUE(input.keyDown("e"));
  EXPECT_TRUE(input.keyDown("space"));
  EXPECT_TRUE(input.keyDown("f5"));
  key(SDLK_e, false);
  frame();
  EXPECT_TRUE(input.keyUp("e"));
  // Space had no release event, so it stays held while e goes up.
  EXPECT_TRUE(input.key("space"));
}

TEST_F(WindowInput, FocusLossPausesReleasesWhatIsHeldAndResumesOnce) {
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50);
  key(SDLK_d, true);
  frame();
  ASSERT_TRUE(input.pointerHeld());
  // No button-up or key-up follows: the source itself has to release both, or they would stay
  // held.
  windowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
  frame();
  EXPECT_TRUE(source->paused());
  EXPECT_FALSE(input.pointerHeld());
  EXPECT_FALSE(input.key("d"));
  EXPECT_FALSE(source->takeResumed());
  // Minimizing while already paused must not add a second pause that one restore could not end.
  windowEvent(SDL_WINDOWEVENT_MINIMIZED);
  windowEvent(SDL_WINDOWEVENT_RESTORED);
  frame();
  EXPECT_FALSE(source->paused());
  // Reading the flag clears it, so a resume is reported to one caller, once.
  EXPECT_TRUE(source->takeResumed());
  EXPECT_FALSE(source->takeResumed());
}

TEST_F(WindowInput, FirstFingerDrivesThePointerAndEveryFingerIsATouch) {
  auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    push(e);
  };
  finger(SDL_FINGERDOWN, 1001, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 2002, 0.25f, 0.75f);
  frame();
  ASSERT_EQ(input.touchCount(), 2);
  // SDL's own finger ids are arbitrary; they are mapped to small numbers in order of arrival.
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(1).fingerId, 1);
  // Finger coordinates are fractions from the top left: 0.25 x 180 = 45, and (1 - 0.75) x 320 =
  // 80.
  EXPECT_EQ(input.touch(1).position, Vector2(45, 80));
  EXPECT_TRUE(input.pointerDown());
  EXPECT_EQ(input.pointerPosition(), Vector2(90, 160));
  finger(SDL_FINGERUP, 1001, 0.5f, 0.5f);
  frame();
  // The pointer is released with the first finger although the second is still down.
  EXPECT_TRUE(input.pointerUp());
}

TEST(WindowInputKeys, NamesMatchTheGameTable) {
  EXPECT_EQ(WindowInputSource::keyName(SDLK_q), "q");
  EXPECT_EQ(WindowInputSource::keyName(SDLK_7), "7");
  EXPECT_EQ(WindowInputSource::keyName(SDLK_LEFT), "left");
  EXPECT_EQ(WindowInputSource::keyName(SDLK_PAGEUP), "page up");
  EXPECT_EQ(WindowInputSource::keyName(SDLK_APPLICATION), "");
}

}  // namespace
}  // namespace ra::test
