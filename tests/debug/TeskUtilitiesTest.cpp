/*
 * Checks the TeskUtilities helpers: tolerant comparison, shuffling and random picks, look
 * rotations, cached waits and the cached main camera, and queries about the mouse and the UI.
 * Seeding or rewinding the global random generator makes draws repeatable, so some tests work out
 * the expected result from the same numbers the helper will see. Tests on the fixture build nodes
 * in its engine, which the helpers find without being handed it. The wait cache outlives a single
 * test, so its size is compared with what it was before.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numeric>

#include "debug/CanvasPositionExtensions.h"
#include "debug/TeskUtilities.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GraphicRaycaster.h"
#include "platform/ui/Image.h"
#include "platform/ui/UIRect.h"

namespace ra {
namespace {

constexpr float kFrame = 1 / 60.0f;

struct UtilitiesTest : ::testing::Test {
  Engine engine;
  void SetUp() override { Random::initState(1234); }

  // Each camera made here carries the main tag, so after a second call two of them qualify as
  // main.
  Camera& camera(const char* name, Vector3 at) {
    Node& n = engine.createNode(name);
    n.tag = Camera::kMainTag;
    n.setPosition(at);
    return n.addComponent<Camera>();
  }
};

struct FloatCase {
  float a, b, range;
  bool equal;
};

TEST(ApproximatelyEqual, FloatsCountTheBoundaryAsEqual) {
  // The difference 1.5 - 1.0 is exactly 0.5 in floats, which makes the first row a true test of
  // the boundary. The row with -1 and 1 is 2 apart, just over its range of 1.9.
  for (FloatCase c : {FloatCase{1.0f, 1.5f, 0.5f, true}, FloatCase{1.0f, 1.005f, 0.01f, true},
                      FloatCase{1.0f, 1.02f, 0.01f, false}, FloatCase{1.0f, 1.0101f, 0.01f, false},
                      FloatCase{-1.0f, 1.0f, 1.9f, false}, FloatCase{3.0f, 3.0f, 0.0f, true}}) {
    EXPECT_EQ(TeskUtilities::ApproximatelyEqual(c.a, c.b, c.range), c.equal) << c.a << " vs " << c.b;
  }
  // Without a range the default applies, and a difference of 0.009 is still within it.
  EXPECT_TRUE(TeskUtilities::ApproximatelyEqual(2.0f, 2.009f));
}

struct VectorCase {
  Vector3 a, b;
  float range;
  bool equal;
};

// The range is held against the squared distance, not the distance itself. For (1, 1, 1) and (1.3,
// 1.3, 1.3) that is 3 * 0.09 = 0.27, more than 0.25.
TEST(ApproximatelyEqual, VectorsCompareTheSquaredDistance) {
  const VectorCase cases[] = {
      {{0, 0, 0}, {0.1f, 0, 0}, 0.01f, true},  // 0.01 <= 0.01, though 0.1f squared rounds above 0.01f
      {{0, 0, 0}, {0.1001f, 0, 0}, 0.01f, false},    {{0, 0, 0}, {0.2f, 0, 0}, 0.01f, false},  // 0.04 > 0.01
      {{0, 0, 0}, {0.5f, 0, 0}, 0.3f, true},  // 0.25 <= 0.3, though the distance is 0.5
      {{1, 1, 1}, {1.3f, 1.3f, 1.3f}, 0.25f, false},
      {{2, -3, 4}, {2, -3, 4}, 0, true},  // a zero range still lets identical vectors match
      {{2, -3, 4}, {2, -3, 4.001f}, 0, false},
  };
  for (const VectorCase& c : cases) EXPECT_EQ(TeskUtilities::ApproximatelyEqual(c.a, c.b, c.range), c.equal);
  EXPECT_TRUE(TeskUtilities::ApproximatelyEqual(Vector3{0, 0, 0}, Vector3{0.1f, 0, 0}));
}

TEST(Shuffle, ShortListsAreLeftAloneAndDrawNothing) {
  Random::initState(7);
  for (std::vector<int> list : {std::vector<int>{}, std::vector<int>{42}}) {
    // An unchanged generator state proves that no number was drawn, so shuffling a short list does
    // not shift later random results.
    auto before = Random::global().state();
    auto copy = list;
    TeskUtilities::Shuffle(list);
    EXPECT_EQ(list, copy);
    EXPECT_EQ(Random::global().state(), before);
  }
}

TEST(Shuffle, TwoElementsSwapHalfTheTime) {
  Random::initState(99);
  int swapped = 0;
  const int runs = 4000;
  for (int i = 0; i < runs; ++i) {
    std::vector<int> list{1, 2};
    TeskUtilities::Shuffle(list);
    // Every run starts from {1, 2}, so a 2 in front means the pair was swapped.
    swapped += list[0] == 2;
  }
  EXPECT_NEAR(swapped, runs / 2, 150);  // about 5 standard deviations
}

TEST(Shuffle, KeepsEveryElement) {
  std::vector<int> list(50);
  std::iota(list.begin(), list.end(), 0);
  TeskUtilities::Shuffle(list);
  auto sorted = list;
  std::sort(sorted.begin(), sorted.end());
  // Sorting must give back 0 to 49, each once: nothing lost and nothing doubled.
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[size_t(i)], i);
  // Only one of the 50! orders is the sorted one, so a match would mean the list was not shuffled.
  EXPECT_NE(list, sorted);
}

TEST(CheckChance, HundredAlwaysZeroOnlyOnAZeroDrawNegativeNever) {
  Random::initState(5);
  for (int i = 0; i < 1000; ++i) {
    auto state = Random::global().state();
    // The draw is looked at first and the state then put back, so each CheckChance call below sees
    // this same number. The rule is draw * 100 <= chance: 100 passes for every draw, 0 only for a
    // draw of exactly 0, and -1 for none.
    float draw = Random::value();
    Random::global().setState(state);
    EXPECT_TRUE(TeskUtilities::CheckChance(100));
    Random::global().setState(state);
    EXPECT_EQ(TeskUtilities::CheckChance(0), draw == 0.0f);
    Random::global().setState(state);
    EXPECT_FALSE(TeskUtilities::CheckChance(-1));
    Random::global().setState(state);
    EXPECT_EQ(TeskUtilities::CheckChance(50), draw * 100 <= 50);
  }
}

TEST(RandomVectors, StayWithinTheirBounds) {
  Random::initState(3);
  for (int i = 0; i < 500; ++i) {
    Vector3 v = TeskUtilities::RandBetween2Vectors({-1, 2, 5}, {1, 3, 5});
    // Equal bounds, as for z, leave no room and give exactly 5.
    EXPECT_TRUE(v.x >= -1 && v.x <= 1 && v.y >= 2 && v.y <= 3 && v.z == 5);
    // With one vector each component runs from minus to plus its value, so a zero component stays
    // zero.
    Vector3 m = TeskUtilities::RandBetween2Vectors({2, 0, 4});
    EXPECT_TRUE(std::fabs(m.x) <= 2 && m.y == 0 && std::fabs(m.z) <= 4);
  }
}

TEST(RandomVectors, DrawXThenYThenZ) {
  Random::initState(11);
  // Declarators in one statement are evaluated from left to right, so x, y and z take the first,
  // second and third draw. Written as arguments of one call, their order would not be fixed.
  float x = Random::range(0.0f, 1.0f), y = Random::range(10.0f, 20.0f), z = Random::range(-5.0f, -4.0f);
  Random::initState(11);
  EXPECT_EQ(TeskUtilities::RandBetween2Vectors({0, 10, -5}, {1, 20, -4}), (Vector3{x, y, z}));
}

TEST(RandomCircle, StaysOnTheHorizontalCircle) {
  Random::initState(8);
  const Vector3 centre{2, -3, 7};
  for (int i = 0; i < 200; ++i) {
    Vector3 p = TeskUtilities::RandomCircle(centre, 4);
    // The height is copied from the centre unchanged; only x and z carry rounding.
    EXPECT_EQ(p.y, centre.y);
    EXPECT_NEAR(std::hypot(p.x - centre.x, p.z - centre.z), 4.0f, 1e-4f);
  }
}

TEST(LookTowardsObject, PositionsTurnForwardTowardTheOther) {
  // The last argument is the OnlyY switch. Off, the rotation aims forward straight at the target,
  // here along +x.
  Quaternion q = TeskUtilities::LookTowardsObject(Vector3{0, 0, 0}, Vector3{5, 0, 0}, false);
  Vector3 f = q * Vector3::forward();
  EXPECT_NEAR(f.x, 1, 1e-5f);
  EXPECT_NEAR(f.z, 0, 1e-5f);
  // OnlyY drops the pitch of a target above and ahead.
  Quaternion y = TeskUtilities::LookTowardsObject(Vector3{0, 0, 0}, Vector3{0, 10, 1}, true);
  Vector3 e = y.eulerAngles();
  EXPECT_NEAR(e.x, 0, 1e-4f);
  EXPECT_NEAR(e.z, 0, 1e-4f);
}

TEST_F(UtilitiesTest, LookTowardsStraightAboveKeepsOwnTiltAndRoll) {
  Node& a = engine.createNode("A");
  Node& b = engine.createNode("B");
  a.setPosition({1, 2, 3});
  a.setEulerAngles({20, 45, 10});
  // Straight above there is no horizontal direction, so no particular heading is expected. The
  // test checks only that tilt 20 and roll 10 come through.
  b.setPosition({1, 12, 3});
  Vector3 e = TeskUtilities::LookTowardsObject(a, b, true).eulerAngles();
  EXPECT_NEAR(e.x, 20, 1e-3f);
  EXPECT_NEAR(e.z, 10, 1e-3f);
}

TEST_F(UtilitiesTest, LookTowardsWithOnlyYTurnsAboutTheVertical) {
  Node& a = engine.createNode("A");
  Node& b = engine.createNode("B");
  a.setEulerAngles({15, 0, 5});
  b.setPosition({10, 3, 0});
  // The unrestricted look supplies the expected heading; tilt 15 and roll 5 must come from the
  // node itself.
  Vector3 look = TeskUtilities::LookTowardsObject(a, b, false).eulerAngles();
  Vector3 e = TeskUtilities::LookTowardsObject(a, b, true).eulerAngles();
  EXPECT_NEAR(e.x, 15, 1e-3f);
  EXPECT_NEAR(e.y, look.y, 1e-3f);
  EXPECT_NEAR(e.z, 5, 1e-3f);
}

TEST(GetWaitTime, OneStepPerExactDuration) {
  // Other tests may have cached some of these durations already, so the size may grow by at most
  // three, not by exactly three.
  size_t before = TeskUtilities::waitCacheSize();
  const WaitSeconds& half = TeskUtilities::GetWaitTime(0.5f);
  EXPECT_EQ(&TeskUtilities::GetWaitTime(0.5f), &half);
  EXPECT_EQ(half.seconds, 0.5f);
  const WaitSeconds& tiny = TeskUtilities::GetWaitTime(0.005f);
  EXPECT_NE(&tiny, &half);
  // The next float above 0.5 gets its own entry: the key is the exact value, with no tolerance.
  const WaitSeconds& above = TeskUtilities::GetWaitTime(std::nextafter(0.5f, 1.0f));
  EXPECT_NE(&above, &half);
  EXPECT_LE(TeskUtilities::waitCacheSize(), before + 3);
  // The reference taken earlier must still be good after another entry was added.
  EXPECT_EQ(&TeskUtilities::GetWaitTime(0.005f), &tiny);
}

// Counts how often its sequence got past the wait, so zero means it is still waiting.
struct Waiter : Component {
  int steps = 0;
  Sequence run(float seconds) {
    co_await TeskUtilities::GetWaitTime(seconds);
    ++steps;
  }
};

TEST_F(UtilitiesTest, ACachedStepWaitsScaledTimeForEverySequenceAwaitingIt) {
  auto& a = engine.createNode("A").addComponent<Waiter>();
  auto& b = engine.createNode("B").addComponent<Waiter>();
  // Both sequences await the same cached object, so the time passed must be kept per sequence. A
  // countdown stored in the shared step would take off time twice per frame and end both waits
  // during the first loop.
  a.startSequence(a.run(0.5f));
  b.startSequence(b.run(0.5f));
  engine.time().timeScale = 0.5f;
  for (int i = 0; i < 54; ++i) engine.frame(kFrame);  // 0.45 s scaled
  EXPECT_EQ(a.steps + b.steps, 0);
  for (int i = 0; i < 12; ++i) engine.frame(kFrame);  // 0.55 s scaled
  EXPECT_EQ(a.steps, 1);
  EXPECT_EQ(b.steps, 1);
}

TEST_F(UtilitiesTest, MainCameraIsFetchedAgainAfterASceneChange) {
  Camera& first = camera("Camera", {0, 0, -10});
  EXPECT_EQ(TeskUtilities::MainCamera(), &first);
  // The cached camera dies with the scene, so the next call has to search again instead of
  // returning the old pointer.
  engine.unloadScene();
  Camera& second = camera("Camera", {0, 1, -12});
  EXPECT_EQ(TeskUtilities::MainCamera(), &second);
  // The cache holds while its camera lives, even if another camera is main meanwhile.
  camera("Other", {0, 0, 0});
  EXPECT_EQ(TeskUtilities::MainCamera(), &second);
}

// The cache belongs to the engine that asks: a second engine gets its own main camera even while
// the first engine's camera is still alive, and the first gets its own back afterwards.
TEST_F(UtilitiesTest, MainCameraCacheFollowsTheEngine) {
  Camera& first = camera("Camera", {0, 0, -10});
  ASSERT_EQ(TeskUtilities::MainCamera(), &first);
  {
    // The block ends the second engine's life before the last check, which then asks with only the
    // first engine left.
    Engine other;
    Node& n = other.createNode("Camera");
    n.tag = Camera::kMainTag;
    Camera& second = n.addComponent<Camera>();
    EXPECT_EQ(TeskUtilities::MainCamera(), &second);
  }
  EXPECT_EQ(TeskUtilities::MainCamera(), &first);
}

TEST_F(UtilitiesTest, MouseWorldPosLandsOnThePlaneZeroForAStraightCamera) {
  camera("Camera", {2, 1, -10});
  Input& in = engine.subsystem<InputSystem>().input();
  in.setScreenSize(1080, 1920);
  // The middle of the 1080 by 1920 screen, so the ray runs straight along the camera's view axis
  // and meets z = 0 at the camera's own x and y.
  in.pushPointer(PointerAction::Move, {540, 960});
  // The pushed move becomes the current pointer position only when a frame processes it.
  engine.frame(kFrame);
  Vector3 p = TeskUtilities::MouseWorldPos();
  EXPECT_NEAR(p.x, 2, 1e-3f);
  EXPECT_NEAR(p.y, 1, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-3f);
}

TEST_F(UtilitiesTest, MouseWorldPosWithoutACameraIsZero) {
  EXPECT_EQ(TeskUtilities::MouseWorldPos(), Vector3::zero());
}

TEST_F(UtilitiesTest, DeleteChildrenRemovesEveryChildAtTheEndOfTheFrame) {
  Node& parent = engine.createNode("Parent");
  // The grandchildren are there to see that whole branches go, not just the direct children.
  for (const char* n : {"A", "B", "C"}) parent.createChild(n).createChild("Grandchild");
  TeskUtilities::DeleteChildren(parent);
  engine.frame(kFrame);
  EXPECT_EQ(parent.childCount(), 0);
  EXPECT_FALSE(parent.destroyQueued());
  Node& empty = engine.createNode("Empty");
  TeskUtilities::DeleteChildren(empty);
  engine.frame(kFrame);
  EXPECT_FALSE(empty.destroyQueued());
  // Parent and Empty are the only roots: neither was deleted, and no grandchild was left behind at
  // the top level.
  EXPECT_EQ(engine.sceneRoots().size(), 2u);
}

TEST_F(UtilitiesTest, IsOverUiHitsOnlyWhereAGraphicLies) {
  // Kept inactive until the raycaster and the button's graphic are in place, then switched on as a
  // whole.
  Node& canvas = engine.createNode("Canvas", nullptr, false);
  canvas.addComponent<Canvas>();
  canvas.addComponent<GraphicRaycaster>();
  Node& button = canvas.createChild("Button");
  button.addComponent<UIRect>().setSize({200, 200});
  button.addComponent<Image>();
  canvas.setActive(true);
  Input& in = engine.subsystem<InputSystem>().input();
  in.pushPointer(PointerAction::Move, {540, 960});
  engine.frame(kFrame);
  EXPECT_TRUE(TeskUtilities::isOverUi());
  // Only the button has an Image. The canvas around it draws nothing and so does not count as a
  // hit.
  ASSERT_EQ(TeskUtilities::lastResults().size(), 1u);
  EXPECT_EQ(TeskUtilities::lastResults()[0].node.get(), &button);
  EXPECT_EQ(TeskUtilities::lastPointerEvent().position, (Vector2{540, 960}));
  // Near the corner of the screen, far outside the 200 by 200 button. The canvas still covers this
  // point, but a canvas alone is not a graphic.
  in.pushPointer(PointerAction::Move, {10, 10});
  engine.frame(kFrame);
  EXPECT_FALSE(TeskUtilities::isOverUi());
  // Each query replaces the results of the one before; the earlier hit must not linger.
  EXPECT_TRUE(TeskUtilities::lastResults().empty());
}

}  // namespace
}  // namespace ra
