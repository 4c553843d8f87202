// The pointer display's three schemes, its click punch and the X switch, and the win and lose keys.
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/LegacyFeedback.h"
#include "toolkit/Tesk_MouseDisplayer.h"
#include "ToolkitFixture.h"

namespace ra::test {
namespace {

using Scheme = Tesk_MouseDisplayer::PointerDisplayControls;

// Checks how the pointer display reacts to button and key input. displayer() wires a display to a
// fresh hand image and activates it; a test then queues presses, moves or keys, steps frames, and
// reads the hand's active state, position and scale. Input has to be followed by frames(), since
// the display reacts when a frame runs.
class MouseDisplayerTest : public ToolkitFixture {
 protected:
  Tesk_MouseDisplayer& displayer(Scheme scheme) {
    Canvas& c = canvas();
    // The holder stays inactive until the canvas, image and scheme are set, so the component
    // starts up with its final settings.
    Node& holder = c.node().createChild("Display", false);
    auto& d = holder.addComponent<Tesk_MouseDisplayer>();
    // Each call replaces image, so after a second displayer() the helpers read only the newer
    // hand.
    image = &rect(c.node(), "Hand");
    d.pointerCanvas = &c;
    d.CurrentPointer = image;
    d.AllowShowing = true;
    d.DisplayControls = scheme;
    holder.setActive(true);
    frames();
    return d;
  }
  bool shown() { return image->node().activeSelf(); }
  float scale() { return image->node().localScale().x; }
  void click(Vector2 at) {
    // No frame runs between the two events, so the display meets the press and the release in the
    // same frame.
    press(at);
    release(at);
  }

  UIRect* image = nullptr;
};

TEST_F(MouseDisplayerTest, FollowsThePointerAndShowsWhileTheButtonIsDown) {
  auto& d = displayer(Scheme::AutoEnableDisableOnMouse);
  EXPECT_FALSE(shown());
  EXPECT_EQ(Tesk_MouseDisplayer::md.get(), &d);
  press({700, 300});
  frames();
  EXPECT_TRUE(shown());
  // The anchored position counts from the canvas centre, hence the subtraction of kCentre from the
  // pointer position.
  expectNear(image->anchoredPosition(), Vector2{700, 300} - kCentre);
  move({100, 1800});
  frames();
  expectNear(image->anchoredPosition(), Vector2{100, 1800} - kCentre);
  release({100, 1800});
  frames();
  EXPECT_FALSE(shown());
  // A press and release inside one frame: shown, then hidden again in that frame.
  click({500, 500});
  frames();
  EXPECT_FALSE(shown());
  frames(20);
  EXPECT_FLOAT_EQ(scale(), 1);  // this scheme never punches
}

TEST_F(MouseDisplayerTest, HoldSpaceToEnableShowsAndPunchesOnlyWithSpace) {
  displayer(Scheme::HoldSpaceToEnable);
  // The same click is made without and then with space held, so the key alone accounts for the
  // different result.
  click({500, 500});
  frames();
  EXPECT_FALSE(shown());
  frames(2);
  EXPECT_FLOAT_EQ(scale(), 1);
  input().pushKey("space", true);
  frames();
  EXPECT_TRUE(shown());
  click({500, 500});
  frames(3);
  EXPECT_NE(scale(), 1);
  input().pushKey("space", false);
  frames();
  EXPECT_FALSE(shown());
}

TEST_F(MouseDisplayerTest, HoldSpaceToDisableHidesWithSpaceAndPunchesEitherWay) {
  displayer(Scheme::HoldSpaceToDisable);
  frames();
  EXPECT_TRUE(shown());
  input().pushKey("space", true);
  click({500, 500});
  frames();
  EXPECT_FALSE(shown());
  frames(2);
  EXPECT_NE(scale(), 1);
}

TEST_F(MouseDisplayerTest, ASecondClickRestartsThePunchInsteadOfStackingIt) {
  displayer(Scheme::HoldSpaceToDisable);
  click({500, 500});
  frames();
  // Reference curve of one undisturbed punch: the scales after frames 2 to 7 following the click.
  std::vector<float> single;
  for (int i = 0; i < 6; ++i) {
    frames();
    single.push_back(scale());
  }
  frames(20);  // the punch is over
  // The second part must start from the resting scale, or its curve could not be compared with the
  // first.
  ASSERT_NEAR(scale(), 1, 1e-4f);
  click({500, 500});
  frames(7);  // about 0.1 s into the punch
  click({500, 500});
  frames();
  // These are again frames 2 to 7, now counted from the second click. A punch added on top of the
  // unfinished one would give other scales than the reference.
  for (int i = 0; i < 6; ++i) {
    frames();
    EXPECT_NEAR(scale(), single[size_t(i)], 1e-5f) << "frame " << i;
  }
}

TEST_F(MouseDisplayerTest, XSwitchesTheDisplayOffForTheRestOfTheScene) {
  displayer(Scheme::AutoEnableDisableOnMouse);
  press({500, 500});
  frames();
  ASSERT_TRUE(shown());
  // The button is still held here, so the hand would stay visible without the key. The later press
  // shows that a new click does not bring it back.
  input().pushKey("x", true);
  frames();
  EXPECT_FALSE(shown());
  release({500, 500});
  frames();
  press({300, 400});
  frames();
  EXPECT_FALSE(shown());
  expectNear(image->anchoredPosition(), Vector2{300, 400} - kCentre);  // still follows
}

TEST_F(MouseDisplayerTest, ALaterDisplayerTakesOverTheStaticReference) {
  auto& first = displayer(Scheme::AutoEnableDisableOnMouse);
  EXPECT_EQ(Tesk_MouseDisplayer::md.get(), &first);
  auto& second = displayer(Scheme::HoldSpaceToEnable);
  EXPECT_EQ(Tesk_MouseDisplayer::md.get(), &second);
}

// Sits on the same node as a FeedbackList, so plays tells how often that list was played.
struct CountingFeedback : LegacyFeedback {
  int plays = 0;
  void CustomPlayFeedback(Vector3, float) override { ++plays; }
};

TEST_F(MouseDisplayerTest, OneAndTwoPlayTheWinAndLoseFeedbacks) {
  Node& n = engine.createNode("Cpi", nullptr, false);
  auto& win = n.createChild("Win").addComponent<FeedbackList>();
  auto& winFb = win.node().addComponent<CountingFeedback>();
  auto& lose = n.createChild("Lose").addComponent<FeedbackList>();
  auto& loseFb = lose.node().addComponent<CountingFeedback>();
  auto& cpi = n.addComponent<Tesk_Cpi_Settings>();
  cpi.WinGameFB = &win;
  cpi.LoseGameFB = &lose;
  n.setActive(true);
  frames();
  input().pushKey("1", true);
  frames();
  EXPECT_EQ(winFb.plays, 1);
  EXPECT_EQ(loseFb.plays, 0);
  input().pushKey("1", false);
  input().pushKey("2", true);
  frames(3);  // held keys play once
  EXPECT_EQ(winFb.plays, 1);
  EXPECT_EQ(loseFb.plays, 1);
  // Both keys are up before they are pushed again, so each counts as a new press; only the win
  // count then rises, from 1 to 2.
  input().pushKey("2", false);
  input().pushKey("1", true);
  input().pushKey("2", true);
  frames();  // both in one frame: win only
  EXPECT_EQ(winFb.plays, 2);
  EXPECT_EQ(loseFb.plays, 1);
}

}  // namespace
}  // namespace ra::test
