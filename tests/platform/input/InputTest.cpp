/*
 * Checks how queued pointer, mouse, key and touch events become the state that a game reads during
 * one frame. Events are pushed in order and have no effect until beginFrame applies them as a
 * batch. Down and up are edges that last one frame, while held is the state after the whole batch,
 * so one frame can report a press and a release together. Touches are listed with a phase, and one
 * that has ended stays listed for a frame before it goes. Mouse button 0 and, through
 * pushTouchWithPointer, one finger share the pointer's state.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.h"

namespace ra {
namespace {

constexpr float kDt = 1.0f / 60;

// The three pointer states compared as one value, so that a failing check covers the whole
// combination. The field order matters, because the tests fill it by position: down, held, up.
struct PointerFlags {
  bool down, held, up;
  bool operator==(const PointerFlags&) const = default;
};

PointerFlags flags(const Input& in) { return {in.pointerDown(), in.pointerHeld(), in.pointerUp()}; }

// Both edges are set though held ends false, so a quick tap is not lost at a low frame rate. The
// position is that of the last event.
TEST(Input, PressAndReleaseInsideOneFrameBothCount) {
  Input in;
  in.pushPointer(PointerAction::Down, {10, 20});
  in.pushPointer(PointerAction::Up, {30, 40});
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{true, false, true}));
  EXPECT_EQ(in.pointerPosition(), Vector2(30, 40));
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{false, false, false}));
}

TEST(Input, DownHeldUpAcrossFrames) {
  Input in;
  in.pushPointer(PointerAction::Down, {1, 2});
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{true, true, false}));
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{false, true, false}));
  in.pushPointer(PointerAction::Up, {1, 2});
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{false, false, true}));
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{false, false, false}));
}

// The push comes after beginFrame, so held and position still show the old state until the next
// frame.
TEST(Input, EventsWaitForTheNextFrame) {
  Input in;
  in.beginFrame(kDt);
  in.pushPointer(PointerAction::Down, {5, 5});
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vector2(0, 0));
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerDown());
}

// Held follows the last event, so it stays true, and the two edges are the only sign that the
// pointer was lifted in between.
TEST(Input, ReleaseAndPressAgainInOneFrameKeepsThePointerDown) {
  Input in;
  in.pushPointer(PointerAction::Down, {0, 0});
  in.beginFrame(kDt);
  in.pushPointer(PointerAction::Up, {0, 0});
  in.pushPointer(PointerAction::Down, {3, 3});
  in.beginFrame(kDt);
  EXPECT_EQ(flags(in), (PointerFlags{true, true, true}));
}

// The position is not clamped to the screen size: x = -50 and y = 5000 come back unchanged on a
// 1080 by 1920 screen.
TEST(Input, MoveUpdatesPositionAndOffScreenIsKept) {
  Input in;
  in.setScreenSize(1080, 1920);
  in.pushPointer(PointerAction::Move, {100, 200});
  in.beginFrame(kDt);
  EXPECT_EQ(in.pointerPosition(), Vector2(100, 200));
  EXPECT_EQ(flags(in), (PointerFlags{false, false, false}));
  in.pushPointer(PointerAction::Move, {-50, 5000});
  in.beginFrame(kDt);
  EXPECT_EQ(in.pointerPosition(), Vector2(-50, 5000));
  EXPECT_EQ(in.screenWidth(), 1080);
  EXPECT_EQ(in.screenHeight(), 1920);
}

// A button event carries no position, so the press happens at the last move, (7, 8). The release
// is pushed as a pointer event and still appears as button 0 going up, so the link works in both
// directions.
TEST(Input, MouseButtonZeroIsThePrimaryPointer) {
  Input in;
  in.pushPointer(PointerAction::Move, {7, 8});
  in.pushMouseButton(0, true);
  in.pushMouseButton(2, true);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.mouseButtonDown(0));
  EXPECT_TRUE(in.mouseButton(2));
  EXPECT_FALSE(in.mouseButton(1));
  EXPECT_EQ(in.pointerPosition(), Vector2(7, 8));
  in.pushPointer(PointerAction::Up, {7, 8});
  in.pushMouseButton(2, false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.mouseButtonUp(0));
  EXPECT_TRUE(in.mouseButtonUp(2));
  EXPECT_FALSE(in.mouseButton(2));
}

// Edges come from a change of state, not from the event itself. An up with nothing down, or a
// second down from key repeat, changes nothing.
TEST(Input, RepeatedDownAndStrayUpMakeNoEdges) {
  Input in;
  in.pushPointer(PointerAction::Up, {0, 0});
  in.beginFrame(kDt);
  EXPECT_FALSE(in.pointerUp());
  in.pushKey("a", true);
  in.beginFrame(kDt);
  in.pushKey("a", true);  // key repeat
  in.beginFrame(kDt);
  EXPECT_FALSE(in.keyDown("a"));
  EXPECT_TRUE(in.key("a"));
}

TEST(Input, KeysGoDownHeldAndUp) {
  Input in;
  in.pushKey("space", true);
  // A tap within one frame, as for the pointer: both edges are seen while the key reads as not
  // held.
  in.pushKey("f12", true);
  in.pushKey("f12", false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.keyDown("space"));
  EXPECT_TRUE(in.key("space"));
  EXPECT_FALSE(in.keyUp("space"));
  EXPECT_TRUE(in.keyDown("f12"));
  EXPECT_TRUE(in.keyUp("f12"));
  EXPECT_FALSE(in.key("f12"));
  EXPECT_FALSE(in.key("x"));
  in.beginFrame(kDt);
  EXPECT_FALSE(in.keyDown("space"));
  EXPECT_TRUE(in.key("space"));
  in.pushKey("space", false);
  in.beginFrame(kDt);
  EXPECT_TRUE(in.keyUp("space"));
  EXPECT_FALSE(in.key("space"));
}

TEST(Input, TouchPhasesOverFrames) {
  Input in;
  in.pushTouch(4, TouchPhase::Began, {10, 10});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).fingerId, 4);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).deltaPosition, Vector2(0, 0));

  // Two moves in one frame merge into one. The delta is measured from the previous frame's
  // position, (20, 12) minus (10, 10), not from the last move.
  in.pushTouch(4, TouchPhase::Moved, {15, 10});
  in.pushTouch(4, TouchPhase::Moved, {20, 12});
  in.beginFrame(kDt);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(in.touch(0).position, Vector2(20, 12));
  EXPECT_EQ(in.touch(0).deltaPosition, Vector2(10, 2));

  in.beginFrame(kDt);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(in.touch(0).deltaPosition, Vector2(0, 0));

  // The ending event may move the finger too, here by (1, 0). The touch is still counted in this
  // frame so that its end can be read.
  in.pushTouch(4, TouchPhase::Ended, {21, 12});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(0).deltaPosition, Vector2(1, 0));

  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

// A touch has one phase per frame, so the end is held back for a frame and Began is not skipped.
// The position does not wait: the first frame already shows (4, 5).
TEST(Input, TouchThatBeginsAndEndsInOneFrameEndsInTheNext) {
  Input in;
  in.pushTouch(0, TouchPhase::Began, {1, 1});
  in.pushTouch(0, TouchPhase::Moved, {2, 3});
  in.pushTouch(0, TouchPhase::Canceled, {4, 5});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(0).position, Vector2(4, 5));
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Canceled);
  in.beginFrame(kDt);
  EXPECT_EQ(in.touchCount(), 0);
}

// The held back end and the new touch are both listed with finger 0, so a finger id alone does not
// identify a touch within a frame.
TEST(Input, FingerReusedWhileItsLastTouchEndsIsANewTouch) {
  Input in;
  in.pushTouch(0, TouchPhase::Began, {1, 1});
  in.pushTouch(0, TouchPhase::Ended, {1, 1});
  in.beginFrame(kDt);
  in.pushTouch(0, TouchPhase::Began, {9, 9});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(in.touch(1).phase, TouchPhase::Began);
  EXPECT_EQ(in.touch(1).position, Vector2(9, 9));
}

// The order is 7 then 2, by time of beginning and not by id. Finger 9 never began, so its move is
// dropped and adds no touch.
TEST(Input, TouchesKeepBeganOrderAndIgnoreUnknownFingers) {
  Input in;
  in.pushTouch(7, TouchPhase::Began, {1, 1});
  in.pushTouch(2, TouchPhase::Began, {2, 2});
  in.pushTouch(9, TouchPhase::Moved, {3, 3});
  in.beginFrame(kDt);
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).fingerId, 7);
  EXPECT_EQ(in.touch(1).fingerId, 2);
  EXPECT_FALSE(in.pointerHeld());  // plain touches leave the pointer alone
}

TEST(Input, FirstFingerDrivesThePointer) {
  Input in;
  in.pushTouchWithPointer(0, TouchPhase::Began, {10, 10});
  in.pushTouchWithPointer(1, TouchPhase::Began, {50, 50});
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vector2(10, 10));
  EXPECT_EQ(in.touchCount(), 2);

  in.pushTouchWithPointer(1, TouchPhase::Moved, {60, 60});
  // Finger 1 moved first in this batch, yet the pointer follows finger 0, which was first to go
  // down.
  in.pushTouchWithPointer(0, TouchPhase::Moved, {20, 20});
  in.beginFrame(kDt);
  EXPECT_EQ(in.pointerPosition(), Vector2(20, 20));

  // The second finger does not take over when the first lifts.
  in.pushTouchWithPointer(0, TouchPhase::Ended, {20, 20});
  in.pushTouchWithPointer(1, TouchPhase::Moved, {70, 70});
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_EQ(in.pointerPosition(), Vector2(20, 20));

  in.pushTouchWithPointer(1, TouchPhase::Ended, {70, 70});
  // With the earlier fingers lifted, the next one to begin takes the pointer. It has id 2, so the
  // role is not tied to finger 0.
  in.pushTouchWithPointer(2, TouchPhase::Began, {5, 5});
  in.beginFrame(kDt);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_EQ(in.pointerPosition(), Vector2(5, 5));
}

}  // namespace
}  // namespace ra
