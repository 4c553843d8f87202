// The tutorial's finger: one loop comes in, presses on the point, holds, swings to its end and lets
// go before fading, then starts again; the first grab of anything hides it for the level.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "rope/Draggable.h"
#include "rope/TutorialFinger.h"

namespace ra {
namespace {

constexpr float kFrame = 1 / 60.0f;

TEST(TutorialFinger, ALoopPressesOnTheTargetHoldsSwingsAndLetsGo) {
  TutorialFinger f;
  f.Approach = {200, -200};
  f.Swing = {-300, 400};
  struct Beat {
    float phase;
    Vector2 offset;
    bool pressed;
    bool seen;
  };
  for (Beat b : {Beat{0, {200, -200}, false, false}, Beat{0.3f, {0, 0}, true, true}, Beat{0.4f, {0, 0}, true, true},
                 Beat{0.8f, {-300, 400}, false, true}, Beat{1, {-300, 400}, false, false}}) {
    TutorialFinger::Pose p = f.poseAt(b.phase);
    EXPECT_NEAR(p.offset.x, b.offset.x, 1e-3f) << b.phase;
    EXPECT_NEAR(p.offset.y, b.offset.y, 1e-3f) << b.phase;
    EXPECT_EQ(p.pressed, b.pressed) << b.phase;
    EXPECT_EQ(p.alpha > 0.5f, b.seen) << b.phase;
  }
  EXPECT_LT(f.poseAt(0.4f).scale, f.poseAt(0.1f).scale);  // pressed in
  // The swing rises before it goes across: an arm's arc, not a straight drag.
  const Vector2 mid = f.poseAt(0.59f).offset;
  EXPECT_GT(mid.y / 400, -mid.x / 300);
}

TEST(TutorialFinger, TheFirstGrabHidesItForTheLevel) {
  Engine engine;
  Node& crate = engine.createNode("Crate");
  Draggable& grab = crate.addComponent<Draggable>();
  Node& finger = engine.createNode("Finger");
  auto& f = finger.addComponent<TutorialFinger>();
  for (int i = 0; i < 300; ++i) engine.frame(kFrame);  // loops while nothing is held
  EXPECT_TRUE(finger.activeSelf());
  grab.setIsBeingDragged(true);
  engine.frame(kFrame);
  EXPECT_FALSE(finger.activeSelf());
  EXPECT_TRUE(f.finished());
  grab.setIsBeingDragged(false);
  finger.setActive(true);  // nothing brings it back into play
  engine.frame(kFrame);
  EXPECT_TRUE(f.finished());
}

}  // namespace
}  // namespace ra
