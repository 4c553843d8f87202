// The rope cursor: rest length changes at the cursor, continuity, endpoints and the one-element
// floor.
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "platform/core/Log.h"

namespace ra::test {
namespace {

using Group = ParticleAttachment::ParticleGroup;

class CursorTest : public RopeTest {
 protected:
  Node* start = nullptr;
  Node* end = nullptr;
  void SetUp() override {
    rope.setBlueprint(straightBlueprint({0, 0, 0}, {3, 0, 0}));
    start = &attach(Group::First, {0, 0, 0});
    end = &attach(Group::Last, {3, 0, 0});
    step();
  }
};

TEST_F(CursorTest, ChangeLengthHitsTheRestLengthAndKeepsEndpointsAttached) {
  struct Case {
    float cursorMu;
    bool direction;
    float length;
  } cases[] = {{0, true, 5},    {0, true, 7},     {0, true, 1.2f}, {0, false, 4.4f},
               {0.5f, true, 6}, {0.5f, false, 2}, {1, true, 4},    {1, false, 0.8f}};
  for (const Case& c : cases) {
    cursor.cursorMu = c.cursorMu;
    cursor.direction = c.direction;
    // In steps, as the arm does it, with the rope simulating in between.
    float from = rope.restLength();
    for (int i = 1; i <= 20; ++i) {
      cursor.ChangeLength(from + (c.length - from) * float(i) / 20);
      step();
    }
    EXPECT_NEAR(rope.restLength(), c.length, rope.spacing()) << c.cursorMu << " " << c.length;
    EXPECT_NEAR(rope.restLength(), c.length, 1e-3f);
    for (float r : rope.particles().rest) EXPECT_LE(r, rope.spacing() * 1.0001f);
    EXPECT_LT((first() - start->position()).length(), 1e-4f);
    EXPECT_LT((last() - end->position()).length(), 1e-4f);
    EXPECT_TRUE(allFinite());
  }
}

TEST_F(CursorTest, NewParticlesAppearBetweenNeighboursWithoutSnapping) {
  step(50);
  float before = rope.currentLength();
  float restBefore = rope.restLength();
  cursor.ChangeLength(rope.restLength() + 0.06f);
  // Inserting changes where particles are but not the rope's shape: its length is unchanged.
  EXPECT_NEAR(rope.currentLength(), before, 1e-4f);
  // The new elements' rest lengths start the next step from their share of the old length and
  // are eased to the new one over its sub-steps.
  const RopeParticles& p = rope.particles();
  ASSERT_EQ(p.restFrom.size(), p.rest.size());
  float from = 0;
  for (float r : p.restFrom) from += r;
  EXPECT_NEAR(from, restBefore, 1e-5f);
  step();
  EXPECT_EQ(p.restFrom, p.rest);
  for (int k = 0; k + 1 < rope.particleCount(); ++k)
    EXPECT_LE((rope.particlePosition(k + 1) - rope.particlePosition(k)).length(), rope.spacing() * 1.5f) << k;
  // Lengthening by 0.6 m over a dozen steps, as the arm does, moves nothing fast.
  float maxSpeed = 0;
  for (int i = 0; i < 20; ++i) {
    if (i < 11) cursor.ChangeLength(rope.restLength() + 0.05f);
    step();
    for (Vector3 v : rope.particles().v) maxSpeed = std::max(maxSpeed, v.length());
  }
  EXPECT_LT(maxSpeed, 10.0f);
}

TEST_F(CursorTest, ALengthBelowOneElementKeepsOneElement) {
  for (float length : {0.01f, 0.0f, -3.0f}) {
    cursor.ChangeLength(length);
    EXPECT_EQ(rope.elementCount(), 1) << length;
    EXPECT_NEAR(rope.restLength(), std::max(0.0f, length), 1e-6f) << length;
  }
  cursor.ChangeLength(1.0f);
  EXPECT_NEAR(rope.restLength(), 1.0f, 1e-4f);
  step(5);
  EXPECT_TRUE(allFinite());
}

TEST_F(CursorTest, NonFiniteLengthIsRefused) {
  float before = rope.restLength();
  LogCapture log;
  cursor.ChangeLength(std::nanf(""));
  cursor.ChangeLength(INFINITY);
  EXPECT_EQ(rope.restLength(), before);
  EXPECT_EQ(log.count("ChangeLength needs a finite length"), 2);
}

TEST_F(CursorTest, NewParticlesTakeTheSourceVelocity) {
  cursor.sourceMu = 1;
  end->setPosition({3, 0, 0});
  auto& parts = rope.mutableParticles();
  parts.v.back() = {0, 0, 2};
  int before = rope.particleCount();
  cursor.ChangeLength(rope.restLength() + rope.spacing() * 2.5f);
  ASSERT_EQ(rope.particleCount(), before + 3);  // the full cursor element plus 2.5 spacings
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(rope.particles().v[size_t(i)], (Vector3{0, 0, 2})) << i;
}

}  // namespace
}  // namespace ra::test
