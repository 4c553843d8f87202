/*
 * Plays a parsed script into an Input and checks which frame sees each event. On every frame the
 * source is pumped with the current time, which pushes the events that are due, and beginFrame
 * then applies them. The order matters: pumping after beginFrame would delay each event by a
 * frame. The source remembers how far it has played, so the times given to it move forward within
 * a test.
 */
#include <gtest/gtest.h>

#include "platform/input/ScriptedInputSource.h"

namespace ra {
namespace {

ScriptedInputSource sourceFrom(const char* text) {
  Result<InputScript> s = InputScript::parse(text, "input.json");
  // EXPECT is used because ASSERT returns without a value and does not compile in a function that
  // returns one.
  EXPECT_TRUE(s.ok()) << s.error().message;
  return ScriptedInputSource(std::move(*s));
}

// Runs one frame the way the frame loop does: pump the source, then begin the frame.
void frame(ScriptedInputSource& src, Input& in, double now) {
  src.pump(in, now);
  in.beginFrame(1.0f / 60);
}

TEST(ScriptedInputSource, EventsBetweenFramesApplyAtTheNextFrameInOrder) {
  ScriptedInputSource src = sourceFrom(R"([
    {"t": 0.10, "pointer": "down", "x": 100, "y": 200},
    {"t": 0.12, "pointer": "move", "x": 150, "y": 250},
    {"t": 0.14, "pointer": "up"},
    {"t": 0.30, "key": "space", "action": "down"}
  ])");
  Input in;
  frame(src, in, 0.05);
  EXPECT_FALSE(in.pointerDown());
  frame(src, in, 0.2);  // all three pointer events fell between the frames
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.pointerPosition(), Vector2(150, 250));
  EXPECT_FALSE(in.key("space"));
  EXPECT_FALSE(src.finished());
  // An event is due when the frame time equals its own, so the one at 0.30 plays here and the
  // script is finished.
  frame(src, in, 0.3);
  EXPECT_TRUE(in.keyDown("space"));
  EXPECT_TRUE(src.finished());
  EXPECT_DOUBLE_EQ(src.endTime(), 0.3);
}

TEST(ScriptedInputSource, AnEventIsNotLostToAccumulatedFrameTime) {
  ScriptedInputSource src = sourceFrom(R"([{"t": 0.5, "key": "e", "action": "down"}])");
  Input in;
  double now = 0;
  int frames = 0;
  // Thirty additions of 1/60 need not give exactly 0.5, but the event must still play on frame 30
  // and not slip to 31. The limit of 100 ends the loop if the key never goes down.
  while (!in.key("e") && frames < 100) {
    now += 1.0 / 60;
    frame(src, in, now);
    ++frames;
  }
  EXPECT_EQ(frames, 30);
}

TEST(ScriptedInputSource, ScriptTouchesGetTheirPhases) {
  ScriptedInputSource src = sourceFrom(R"([
    {"t": 0.0, "touch": 1, "phase": "began", "x": 10, "y": 10},
    {"t": 0.1, "touch": 1, "phase": "moved", "x": 30, "y": 10},
    {"t": 0.3, "touch": 1, "phase": "ended"}
  ])");
  Input in;
  // Frames run at 0, 0.1, 0.2 and 0.3 seconds. The script has nothing at 0.2, so the touch is
  // reported as stationary there.
  const int expected[] = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary, TouchPhase::Ended};
  for (int i = 0; i < 4; ++i) {
    frame(src, in, i * 0.1);
    ASSERT_EQ(in.touchCount(), 1) << "frame " << i;
    EXPECT_EQ(in.touch(0).phase, expected[i]) << "frame " << i;
  }
  EXPECT_EQ(in.touch(0).position, Vector2(30, 10));
  frame(src, in, 0.4);
  EXPECT_EQ(in.touchCount(), 0);
}

// A touch-only script plays like fingers on the window: the first finger down drives the pointer,
// a second finger does not take it over, and the pointer goes up when the first finger lifts.
TEST(ScriptedInputSource, ScriptTouchesDriveThePointerLikeTheWindowsFingers) {
  ScriptedInputSource src = sourceFrom(R"([
    {"t": 0.0, "touch": 0, "phase": "began", "x": 10, "y": 10},
    {"t": 0.1, "touch": 1, "phase": "began", "x": 500, "y": 500},
    {"t": 0.1, "touch": 0, "phase": "moved", "x": 40, "y": 20},
    {"t": 0.2, "touch": 1, "phase": "moved", "x": 600, "y": 600},
    {"t": 0.3, "touch": 0, "phase": "ended"},
    {"t": 0.4, "touch": 1, "phase": "ended"}
  ])");
  Input in;
  struct Expect {
    bool down, held, up;
    Vector2 at;
  };
  // One row per frame, 0.1 s apart. In the third only finger 1 moves, and in the last only finger
  // 1 lifts; neither changes the pointer.
  const Expect rows[] = {{true, true, false, {10, 10}},
                         {false, true, false, {40, 20}},
                         {false, true, false, {40, 20}},
                         {false, false, true, {40, 20}},
                         {false, false, false, {40, 20}}};
  for (int i = 0; i < 5; ++i) {
    frame(src, in, i * 0.1);
    EXPECT_EQ(in.pointerDown(), rows[i].down) << "frame " << i;
    EXPECT_EQ(in.pointerHeld(), rows[i].held) << "frame " << i;
    EXPECT_EQ(in.pointerUp(), rows[i].up) << "frame " << i;
    EXPECT_EQ(in.pointerPosition(), rows[i].at) << "frame " << i;
  }
}

}  // namespace
}  // namespace ra
