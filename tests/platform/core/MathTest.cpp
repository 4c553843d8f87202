// Quaternion conventions, geometry queries and smoothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Geometry.h"
#include "platform/core/Quaternion.h"
#include "platform/core/SmoothDamp.h"
#include "support/ExpectNear.h"

namespace ra {
namespace {

// --- Quaternion ---

TEST(Quaternion, AngleAxisFollowsRightHandRule) {
  // Axis and v are perpendicular in each row, so a quarter turn gives their cross product: right x
  // forward = (0, -1, 0).
  struct Case {
    Vector3 axis, v, expected;
  } cases[] = {
      {Vector3::right(), Vector3::forward(), {0, -1, 0}},  // positive x pitches forward down
      {Vector3::right(), Vector3::up(), {0, 0, 1}},
      {Vector3::up(), Vector3::forward(), {1, 0, 0}},  // positive y turns forward to the right
      {Vector3::forward(), Vector3::right(), {0, 1, 0}},
  };
  for (const Case& c : cases) expectNear(Quaternion::angleAxis(90, c.axis) * c.v, c.expected, 1e-4f);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
  const Vector3 angles[] = {{30, 0, 0}, {0, 45, 0}, {0, 0, 60}, {10, 20, 30}, {-40, 170, 95}, {80, -30, 200}};
  const Vector3 probe{0.3f, -0.5f, 0.8f};
  for (Vector3 e : angles) {
    Quaternion q = Quaternion::euler(e);
    // A product acts from right to left on a vector, so the z turn stands last and the y turn
    // first.
    Quaternion composed = Quaternion::angleAxis(e.y, Vector3::up()) *
                          Quaternion::angleAxis(e.x, Vector3::right()) *
                          Quaternion::angleAxis(e.z, Vector3::forward());
    // Rotations are compared by angle, not by component, because q and -q are the same rotation.
    EXPECT_LT(Quaternion::angle(q, composed), 1e-3f);
    // z acts on the vector first: rotating step by step gives the same point.
    Vector3 stepped = Quaternion::angleAxis(e.y, Vector3::up()) *
                      (Quaternion::angleAxis(e.x, Vector3::right()) *
                       (Quaternion::angleAxis(e.z, Vector3::forward()) * probe));
    expectNear(q * probe, stepped, 1e-4f);
  }
  // A concrete pair where the order matters: roll 90 then yaw 90 sends right to up.
  expectNear(Quaternion::euler(0, 90, 90) * Vector3::right(), {0, 1, 0}, 1e-4f);
  expectNear(Quaternion::euler(90, 0, 0) * Vector3::forward(), {0, -1, 0}, 1e-4f);
}

TEST(Quaternion, EulerAnglesRoundTripAwayFromGimbalLock) {
  // Pitch stays within 90 degrees of level, written as 0 to 90 or 270 to 360. A pitch of 100 could
  // come back as the equal rotation with pitch 80 and the other two angles turned by 180.
  const Vector3 angles[] = {{0, 0, 0},    {10, 20, 30},   {45, 300, 10}, {330, 90, 270},
                            {80, 179, 1}, {280, 45, 135}, {5, 359, 181}, {60, 200, 350}};
  for (Vector3 e : angles) {
    Vector3 back = Quaternion::euler(e).eulerAngles();
    for (int i = 0; i < 3; ++i) {
      float d = std::fmod(std::fabs(back[i] - e[i]), 360.0f);
      // The error is measured around the circle: 359.99 read back for 0 gives d = 359.99, but 360
      // - d is only 0.01.
      EXPECT_LT(std::fmin(d, 360 - d), 0.02f) << "axis " << i << " of " << e.x << "," << e.y << "," << e.z;
      EXPECT_GE(back[i], 0.0f);
      EXPECT_LT(back[i], 360.0f);
    }
  }
}

TEST(Quaternion, EulerAnglesAtGimbalLockStillRebuildsTheRotation) {
  // At a pitch of 90 or -90 yaw and roll turn about the same line, so the angles are not unique:
  // {90, 30, 40} is the same rotation as {90, 0, 10}. The test therefore compares the rebuilt
  // rotation and not the angles.
  for (Vector3 e : {Vector3{90, 30, 40}, Vector3{-90, 10, 70}}) {
    Quaternion q = Quaternion::euler(e);
    EXPECT_LT(Quaternion::angle(Quaternion::euler(q.eulerAngles()), q), 0.1f);
  }
}

TEST(Quaternion, LookRotationPointsForwardAndKeepsUp) {
  const Vector3 dirs[] = {{0, 0, 1}, {1, 0, 0}, {0, 0, -1}, {1, 1, 1}, {-2, 0.5f, 3}, {0.1f, -4, 0.2f}};
  for (Vector3 d : dirs) {
    Quaternion q = Quaternion::lookRotation(d);
    expectNear(q * Vector3::forward(), d.normalized(), 1e-4f);
    EXPECT_NEAR(Vector3::dot(q * Vector3::right(), Vector3::up()), 0, 1e-4f);  // no roll
    // A level right axis also fits a view that is upside down; this rules that out.
    EXPECT_GT(Vector3::dot(q * Vector3::up(), Vector3::up()), 0);
  }
  // Parallel to up there is no preferred roll, but forward must still land.
  expectNear(Quaternion::lookRotation({0, 3, 0}) * Vector3::forward(), {0, 1, 0}, 1e-4f);
  expectNear(Quaternion::lookRotation({0, -1, 0}) * Vector3::forward(), {0, -1, 0}, 1e-4f);
  // A zero vector has no direction to normalise, and the result is the identity rather than NaN.
  EXPECT_EQ(Quaternion::lookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(Quaternion, SlerpEndpointsAndMidpoint) {
  Quaternion a = Quaternion::euler(0, 10, 0), b = Quaternion::euler(0, 130, 0);
  EXPECT_LT(Quaternion::angle(Quaternion::slerp(a, b, 0), a), 1e-3f);
  EXPECT_LT(Quaternion::angle(Quaternion::slerp(a, b, 1), b), 1e-3f);
  Quaternion mid = Quaternion::slerp(a, b, 0.5f);
  // The ends are 120 degrees apart, so the midpoint must be 60 from both.
  EXPECT_NEAR(Quaternion::angle(a, mid), 60, 0.01f);
  EXPECT_NEAR(Quaternion::angle(mid, b), 60, 0.01f);
  // The shorter way: 350 to 10 passes through 0, not 180.
  Quaternion m2 = Quaternion::slerp(Quaternion::euler(0, 350, 0), Quaternion::euler(0, 10, 0), 0.5f);
  EXPECT_LT(Quaternion::angle(m2, Quaternion::identity()), 0.01f);
}

TEST(Quaternion, AngleBetweenRotations) {
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(0, 0, 90)), 90, 1e-3f);
  // A turn of 270 is 90 the other way, and the angle reported is the smaller one.
  EXPECT_NEAR(Quaternion::angle(Quaternion::euler(0, 0, 0), Quaternion::euler(0, 270, 0)), 90, 1e-3f);
  EXPECT_NEAR(Quaternion::angle(Quaternion::identity(), Quaternion::euler(180, 0, 0)), 180, 1e-2f);
  // Rounding can push the dot product of equal quaternions slightly past 1, where an unclamped arc
  // cosine gives NaN; an exact 0 is required.
  EXPECT_EQ(Quaternion::angle(Quaternion::euler(20, 30, 40), Quaternion::euler(20, 30, 40)), 0);
}

TEST(Quaternion, FromToRotationIncludingOpposite) {
  // Opposite vectors have a zero cross product and so no unique axis. Any half turn that lands on
  // the second vector will do, hence only the landing point is checked.
  const Vector3 pairs[][2] = {{{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}};
  for (auto& p : pairs) expectNear(Quaternion::fromToRotation(p[0], p[1]) * p[0], p[1], 1e-4f);
}

// --- Geometry ---

TEST(Plane, RaycastHitsInFrontOnly) {
  Plane ground(Vector3::up(), Vector3{0, 1, 0});  // y = 1
  // The distance is written on a miss too: negative for a plane behind the ray, 0 for a parallel
  // one.
  struct Case {
    Ray ray;
    bool hit;
    float enter;
  } cases[] = {
      {Ray({0, 5, 0}, {0, -1, 0}), true, 4},
      {Ray({2, 3, 0}, {0, -2, 0}), true, 2},   // direction is normalised
      {Ray({0, 5, 0}, {0, 1, 0}), false, -4},  // plane behind
      {Ray({0, -1, 0}, {0, 1, 0}), true, 2},   // from the back side
      {Ray({0, 5, 0}, {1, 0, 0}), false, 0},   // parallel
  };
  for (const Case& c : cases) {
    // No row expects 99, so a raycast that left the distance unwritten would fail.
    float enter = 99;
    EXPECT_EQ(ground.raycast(c.ray, enter), c.hit);
    EXPECT_NEAR(enter, c.enter, 1e-5f);
  }
  float enter;
  // Dropping from y = 3 to y = 1 also moves 2 along x, so the hit is (2, 1, 0), about 2.83 along
  // the normalised ray.
  Ray slanted({0, 3, 0}, {1, -1, 0});
  ASSERT_TRUE(ground.raycast(slanted, enter));
  expectNear(slanted.getPoint(enter), {2, 1, 0}, 1e-4f);
}

TEST(Plane, DistanceSideAndConstruction) {
  Plane p(Vector3{0, 0, 2}, Vector3{0, 0, 3});  // z = 3, normal +z
  // The stored distance is minus the dot product of unit normal and point. Adding it to a point's
  // own dot product gives the signed distance: 7 - 3 = 4 in front, 1 - 3 = -2 behind.
  EXPECT_NEAR(p.distance, -3, 1e-6f);
  EXPECT_NEAR(p.getDistanceToPoint({5, 5, 7}), 4, 1e-5f);
  EXPECT_NEAR(p.getDistanceToPoint({0, 0, 1}), -2, 1e-5f);
  expectNear(p.closestPointOnPlane({1, 2, 9}), {1, 2, 3}, 1e-4f);
  // The order of the points sets the normal's side: x cross y is +z, and swapping two points would
  // flip it.
  Plane q = Plane::fromPoints({0, 0, 0}, {1, 0, 0}, {0, 1, 0});
  expectNear(q.normal, {0, 0, 1}, 1e-4f);
}

TEST(Bounds, ContainsIsInclusiveAndMinMaxMatch) {
  Bounds b = Bounds::fromMinMax({1, 2, 3}, {-1, 0, -3});  // corners in either order
  expectNear(b.center, {0, 1, 0}, 1e-4f);
  expectNear(b.size(), {2, 2, 6}, 1e-4f);
  EXPECT_TRUE(b.contains({0, 1, 0}));
  EXPECT_TRUE(b.contains({1, 2, 3}));  // on the corner
  EXPECT_FALSE(b.contains({1.001f, 1, 0}));
  EXPECT_FALSE(b.contains({0, -0.01f, 0}));
  // The constructor takes the full size, while extents holds half of it.
  expectNear(Bounds({0, 0, 0}, {2, 4, 6}).extents, {1, 2, 3}, 1e-4f);
}

TEST(Bounds, EncapsulateGrowsJustEnough) {
  // A box of zero size still contains its centre, so the origin stays inside as the box grows and
  // min.x remains 0.
  Bounds b({0, 0, 0}, Vector3::zero());
  b.encapsulate(Vector3{2, -1, 0});
  b.encapsulate(Vector3{1, 0, 0});  // already inside: no change
  expectNear(b.min(), {0, -1, 0}, 1e-4f);
  expectNear(b.max(), {2, 0, 0}, 1e-4f);
  // This box spans 4 to 6 on x and -1 to 1 on y and z, so it moves max on all three axes but min
  // only on z.
  b.encapsulate(Bounds({5, 0, 0}, {2, 2, 2}));
  expectNear(b.min(), {0, -1, -1}, 1e-4f);
  expectNear(b.max(), {6, 1, 1}, 1e-4f);
}

TEST(Bounds, IntersectsAndClosestPoint) {
  Bounds a({0, 0, 0}, {2, 2, 2});
  EXPECT_TRUE(a.intersects(Bounds({1.5f, 0, 0}, {1, 1, 1})));
  EXPECT_TRUE(a.intersects(Bounds({2, 0, 0}, {2, 2, 2})));  // touching faces
  // One separated axis is enough to part two boxes: these overlap on x and z, but this one begins
  // at y = 1.1, past the face at 1.
  EXPECT_FALSE(a.intersects(Bounds({0, 2.1f, 0}, {2, 2, 2})));
  EXPECT_FALSE(a.intersects(Bounds({3, 3, 0}, {1, 1, 1})));
  // Each coordinate is clamped on its own to -1 to 1: 5 becomes 1, 0.5 stays and -9 becomes -1.
  expectNear(a.closestPoint({5, 0.5f, -9}), {1, 0.5f, -1}, 1e-4f);
  expectNear(a.closestPoint({0.2f, 0.3f, 0}), {0.2f, 0.3f, 0}, 1e-4f);
  EXPECT_NEAR(a.sqrDistance({3, 0, 0}), 4, 1e-5f);
}

// --- Smoothing ---

TEST(SmoothDamp, ConvergesWithoutOvershoot) {
  for (float smoothTime : {0.05f, 0.3f, 1.0f}) {
    float x = 0, v = 0;
    // Ten seconds of steps, ten times the longest smoothing time. The speed v is updated by each
    // call and must be handed to the next one.
    for (int i = 0; i < 600; ++i) {
      float before = x;
      x = smoothDamp(x, 10, v, smoothTime, kNoMaxSpeed, 1.0f / 60);
      ASSERT_LE(x, 10) << "overshoot at step " << i;
      ASSERT_GE(x, before) << "moved backward at step " << i;
    }
    EXPECT_NEAR(x, 10, 1e-3f) << smoothTime;
  }
  // Rushing in with a high speed must stop on the target, not fly past it.
  for (float dt : {0.01f, 0.1f, 0.5f}) {
    // At a speed of 200 even the shortest step, 0.01, would cover 2 units, twice the way to the
    // target.
    float x = 0, vel = 200;
    for (int i = 0; i < 100; ++i) {
      x = smoothDamp(x, 1, vel, 0.3f, kNoMaxSpeed, dt);
      ASSERT_LE(x, 1) << "dt " << dt << " step " << i;
    }
    EXPECT_NEAR(x, 1, 1e-3f);
  }
  Vector3 p{}, vel{0, 0, 500};
  for (int i = 0; i < 50; ++i) {
    p = smoothDamp(p, Vector3{0, 0, 1}, vel, 0.3f, kNoMaxSpeed, 0.05f);
    ASSERT_LE(p.z, 1);
  }
  // A large step with a tiny smoothing time lands exactly on the target.
  float v = 0;
  // A smoothing time of 0 must not end in a division by zero.
  EXPECT_NEAR(smoothDamp(0.0f, 5.0f, v, 0.0f, kNoMaxSpeed, 0.5f), 5.0f, 1e-5f);
  EXPECT_NEAR(v, 0, 0.01f);
}

TEST(SmoothDamp, RespectsMaxSpeed) {
  float x = 0, v = 0;
  const float dt = 0.02f, maxSpeed = 2;
  for (int i = 0; i < 100; ++i) {
    float next = smoothDamp(x, 100, v, 0.5f, maxSpeed, dt);
    // A step may cover at most 2 * 0.02 = 0.04; the extra 0.1 percent allows for rounding.
    ASSERT_LE((next - x) / dt, maxSpeed * 1.001f);
    x = next;
  }
  // Two seconds at the limit would cover 4 units.
  EXPECT_GT(x, 3.0f);  // it did move, at close to full speed
}

TEST(SmoothDamp, VectorFormConvergesAndKeepsTheLine) {
  Vector3 p{0, 0, 0}, v{}, target{3, -4, 12};
  for (int i = 0; i < 300; ++i) {
    Vector3 next = smoothDamp(p, target, v, 0.2f, kNoMaxSpeed, 1.0f / 60);
    ASSERT_LE(Vector3::distance(next, target), Vector3::distance(p, target) + 1e-5f);
    p = next;
  }
  expectNear(p, target, 1e-3f);
  expectNear(Vector3::cross(p, target), Vector3::zero(), 1e-3f);
  // Speed limit on the vector's length.
  Vector3 q{}, w{};
  Vector3 step = smoothDamp(q, {100, 100, 0}, w, 1.0f, 1.0f, 0.1f);
  // The limit allows 1 * 0.1 = 0.1 in all. Limiting x and y separately would let the diagonal
  // reach about 0.14.
  EXPECT_LE(step.length(), 0.1f + 1e-5f);
}

TEST(SmoothDamp, ZeroTimeStepChangesNothing) {
  // Already on the target with no time passing, the speed must survive; working it out as distance
  // over time would be 0 / 0.
  float v = 3;
  EXPECT_EQ(smoothDamp(1.0f, 1.0f, v, 0.1f, kNoMaxSpeed, 0.0f), 1.0f);
  EXPECT_EQ(v, 3);
  Vector3 vv{1, 0, 0};
  Vector3 p = smoothDamp(Vector3{1, 1, 1}, Vector3{1, 1, 1}, vv, 0.1f, kNoMaxSpeed, 0.0f);
  EXPECT_TRUE(p.isFinite());
  EXPECT_TRUE(vv.isFinite());
}

TEST(SmoothDamp, AngleTakesTheShortWay) {
  float a = 350, v = 0;
  // The angle is not wrapped: it runs on past 360 toward 370, so it has no jump, and repeat folds
  // it back to 10 at the end.
  a = smoothDampAngle(a, 10, v, 0.1f, kNoMaxSpeed, 0.02f);
  EXPECT_GT(a, 350);  // toward 370, not back through 180
  for (int i = 0; i < 200; ++i) a = smoothDampAngle(a, 10, v, 0.1f, kNoMaxSpeed, 0.02f);
  EXPECT_NEAR(repeat(a, 360), 10, 1e-2f);
}

// Differences drop whole turns and take the shorter way with its sign, so 720 to 30 is 30. A half
// turn from 0 to 180 comes out as +180.
TEST(AngleHelpers, Table) {
  struct Case {
    float a, b, delta;
  } cases[] = {{0, 90, 90}, {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {720, 30, 30}, {-30, 30, 60}};
  for (const Case& c : cases) EXPECT_NEAR(deltaAngle(c.a, c.b), c.delta, 1e-4f) << c.a << "->" << c.b;
  EXPECT_NEAR(lerpAngle(350, 10, 0.5f), 360, 1e-4f);
  EXPECT_NEAR(lerpAngle(350, 10, 2.0f), 370, 1e-4f);  // t clamped
  // The result counts on from the first angle: 350 + 5 = 355. A step of 50 exceeds the 20 that
  // remain and stops at 370.
  EXPECT_NEAR(moveTowardsAngle(350, 10, 5), 355, 1e-4f);
  EXPECT_NEAR(moveTowardsAngle(350, 10, 50), 370, 1e-4f);
}

TEST(ScalarHelpers, RepeatPingPongMoveTowards) {
  EXPECT_NEAR(repeat(7.5f, 3), 1.5f, 1e-5f);
  EXPECT_NEAR(repeat(-0.5f, 3), 2.5f, 1e-5f);
  EXPECT_EQ(repeat(3, 3), 0);
  // In float, -1e-9 + 3 rounds to 3 itself, yet the result has to stay below the length.
  EXPECT_LT(repeat(-1e-9f, 3), 3.0f);
  // A length of 0 gives 0 instead of dividing by it.
  EXPECT_EQ(repeat(5, 0), 0);
  EXPECT_NEAR(pingPong(1.5f, 2), 1.5f, 1e-5f);
  // The value climbs to 2 and comes back down with a period of 4: 2.5 gives 4 - 2.5 = 1.5, and 4.5
  // starts over at 0.5.
  EXPECT_NEAR(pingPong(2.5f, 2), 1.5f, 1e-5f);
  EXPECT_NEAR(pingPong(4.5f, 2), 0.5f, 1e-5f);
  EXPECT_EQ(moveTowards(0, 10, 3), 3);
  // The step is given as a positive size; its direction comes from where the target lies.
  EXPECT_EQ(moveTowards(0, -10, 3), -3);
  EXPECT_EQ(moveTowards(9, 10, 3), 10);  // no overshoot
}

}  // namespace
}  // namespace ra
