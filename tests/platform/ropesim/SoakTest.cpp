// Ten minutes of seeded random attachment motion, flicks included: the rope never produces a NaN
// and no element stretches past the solver's stretch limit.
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "platform/core/Random.h"

namespace ra::test {
namespace {

using Group = ParticleAttachment::ParticleGroup;

TEST_F(RopeTest, TenMinutesOfRandomAttachmentMotionStayFiniteAndWithinTheStretchLimit) {
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {5, 0, 0}, 0.2f));
  cursor.ChangeLength(5);
  Node& start = attach(Group::First, {0, 0, 0});
  Node& end = attach(Group::Last, {5, 0, 0});
  Random random(20240611);
  Vector3 startGoal, endGoal{5, 0, 0};
  float lengthGoal = 5;
  const int steps = 10 * 60 * 50;
  float worst = 0;
  int worstAt = 0;
  for (int i = 0; i < steps; ++i) {
    if (i % 25 == 0) {
      // Goals within reach: the ends at most 1.3 rest lengths apart, so the limit can hold.
      if (random.nextFloat() < 0.2f) lengthGoal = random.nextRange(1.0f, 7.0f);
      float reach = 1.3f * std::min(lengthGoal, rope.restLength());
      startGoal = random.nextInsideUnitSphere() * 1.5f;
      endGoal = startGoal + random.nextOnUnitSphere() * (random.nextFloat() * reach);
    }
    // Length changes as the arm makes them; the ends sometimes jump a metre per step (a flick).
    cursor.ChangeLength(rope.restLength() + clampf(lengthGoal - rope.restLength(), -0.05f, 0.05f));
    float rate = random.nextFloat() < 0.05f ? 1.0f : 0.2f;
    start.setPosition(Vector3::moveTowards(start.position(), startGoal, rate));
    // The ends never pull apart beyond 1.5 rest lengths, so the stretch limit can always hold.
    Vector3 e = Vector3::moveTowards(end.position(), endGoal, rate);
    Vector3 apart = e - start.position();
    float most = 1.5f * rope.restLength();
    end.setPosition(apart.length() > most ? start.position() + apart.normalized() * most : e);
    step();
    ASSERT_TRUE(allFinite()) << "step " << i;
    float excess = worstExcess();
    if (excess > worst) {
      worst = excess;
      worstAt = i;
    }
  }
  // The limit is projected in a bounded number of rounds; 2 % of an element is its tolerance.
  EXPECT_LE(worst, solver.settings.maxStretch + 0.02f) << "at step " << worstAt;
}

}  // namespace
}  // namespace ra::test
