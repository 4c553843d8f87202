/*
 * Checks how held keys become smoothed axis values. Each test pushes key changes into an Input,
 * runs frames of a fixed length and compares axisRaw, which follows the keys at once, with axis,
 * which moves by a limited step per frame. Key changes count only from the next beginFrame, so
 * every push is followed by a frame before a value is read. The last test checks settings on their
 * own, without an Input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/input/Input.h"

namespace ra {
namespace {

constexpr float kDt = 0.05f;  // sensitivity and gravity 3 move the axis 0.15 per frame

void frames(Input& in, int n) {
  for (int i = 0; i < n; ++i) in.beginFrame(kDt);
}

// One frame gives 0.15 and three give 0.45; thirteen would give 1.95, so the value stops at 1.
// After release it falls by the same step to 0.85, then stops at 0 and does not overshoot.
TEST(InputAxis, EasesTowardOneAndFallsBackWithGravity) {
  Input in;
  in.pushKey("right", true);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 1);
  EXPECT_NEAR(in.axis("Horizontal"), 0.15f, 1e-6);
  frames(in, 2);
  EXPECT_NEAR(in.axis("Horizontal"), 0.45f, 1e-6);
  frames(in, 10);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 1);

  in.pushKey("right", false);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
  EXPECT_NEAR(in.axis("Horizontal"), 0.85f, 1e-6);
  frames(in, 10);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
}

TEST(InputAxis, LettersAndArrowsDriveBothAxes) {
  Input in;
  in.pushKey("a", true);
  in.pushKey("w", true);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), -1);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 1);
  EXPECT_LT(in.axis("Horizontal"), 0);
  EXPECT_GT(in.axis("Vertical"), 0);
  in.pushKey("down", true);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.axisRaw("Vertical"), 0);  // up and down together cancel
}

// Four frames reach 0.6. With both keys held the raw value is 0, so gravity takes one step off and
// leaves 0.45.
TEST(InputAxis, OppositeKeysCancelAndGravityPullsBack) {
  Input in;
  in.pushKey("d", true);
  frames(in, 4);
  float before = in.axis("Horizontal");
  in.pushKey("left", true);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), 0);
  EXPECT_NEAR(in.axis("Horizontal"), before - 0.15f, 1e-6);
}

// With snap, reversing drops the value from 1 to 0 before the step, giving -0.15. Without it the
// same reversal only steps down from 1 to 0.85.
TEST(InputAxis, SnapJumpsThroughZeroWhenReversed) {
  Input in;
  in.pushKey("right", true);
  frames(in, 10);
  in.pushKey("right", false);
  in.pushKey("left", true);
  in.beginFrame(kDt);
  EXPECT_NEAR(in.axis("Horizontal"), -0.15f, 1e-6);

  std::vector<AxisSettings> axes = defaultAxes();
  axes[0].snap = false;
  in.setAxes(axes);
  in.pushKey("left", false);
  in.pushKey("right", true);
  frames(in, 10);
  in.pushKey("right", false);
  in.pushKey("left", true);
  in.beginFrame(kDt);
  EXPECT_NEAR(in.axis("Horizontal"), 0.85f, 1e-6);
}

// The dead zone hides the value but does not stop it growing: 0.15 reads as 0, and the next frame
// reads the full 0.3.
TEST(InputAxis, DeadZoneReadsAsZero) {
  std::vector<AxisSettings> axes = defaultAxes();
  axes[0].dead = 0.2f;
  Input in;
  in.setAxes(axes);
  in.pushKey("right", true);
  in.beginFrame(kDt);
  EXPECT_FLOAT_EQ(in.axis("Horizontal"), 0);
  in.beginFrame(kDt);
  EXPECT_NEAR(in.axis("Horizontal"), 0.3f, 1e-6);
}

// The new list replaces the defaults, so "Vertical" is gone. In one 0.05 s frame the slow entry
// moves 0.05 and the fast one 0.5.
TEST(InputAxis, ReplacedSettingsAndSharedNames) {
  AxisSettings fast{"Horizontal", {"j"}, {"l"}, 10, 10, 0.001f, true};
  AxisSettings slow{"Horizontal", {"left"}, {"right"}, 1, 1, 0.001f, true};
  Input in;
  in.setAxes({fast, slow});
  EXPECT_FALSE(in.hasAxis("Vertical"));
  in.pushKey("right", true);
  in.beginFrame(kDt);
  EXPECT_NEAR(in.axis("Horizontal"), 0.05f, 1e-6);
  in.pushKey("j", true);
  in.beginFrame(kDt);
  EXPECT_NEAR(in.axis("Horizontal"), -0.5f, 1e-6);  // the larger deflection wins
  EXPECT_FLOAT_EQ(in.axisRaw("Horizontal"), -1);
}

TEST(InputAxis, ValidationNamesTheAxisAndTheFault) {
  struct Case {
    const char* what;
    AxisSettings axis;
    const char* message;
  };
  // Each row breaks one setting. NaN needs its own row because a plain "less than 0" test is false
  // for it.
  const Case cases[] = {
      {"unknown key",
       {"Vertical", {"down"}, {"uup"}},
       "axis 0 (\"Vertical\"): unknown key \"uup\" in positiveKeys"},
      {"empty name", {"", {}, {}}, "the name must not be empty"},
      {"negative gravity", {"H", {}, {}, -1}, "gravity must be a number >= 0"},
      {"nan sensitivity", {"H", {}, {}, 3, NAN}, "sensitivity must be a number >= 0"},
      {"dead of one", {"H", {}, {}, 3, 3, 1}, "dead must be a number >= 0 and < 1"},
  };
  for (const Case& c : cases) {
    Result<void> r = validateAxes({c.axis});
    ASSERT_FALSE(r.ok()) << c.what;
    EXPECT_NE(r.error().message.find(c.message), std::string::npos) << c.what << ": " << r.error().message;
  }
  EXPECT_TRUE(validateAxes(defaultAxes()).ok());
}

}  // namespace
}  // namespace ra
