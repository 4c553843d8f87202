// The constraint passes on their own: the chain solve is exact where its linearisation is (a
// straight chain), for every chain length the two-sided elimination splits differently; soft
// bending projected all at once matches the sequential projection; stiff bending stays bounded; a
// collapsed element reopens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "platform/ropesim/RopeConstraints.h"
#include "platform/ropesim/RopeFilter.h"

namespace ra::test {
namespace {

/// A rope of count particles at the given x positions, with random masses and one pinned end.
RopeParticles chain(const std::vector<float>& xs, std::mt19937& rng) {
  std::uniform_real_distribution<float> mass(0.05f, 0.5f);
  RopeParticles p;
  for (float x : xs) {
    p.x.push_back({x, 0, 0});
    p.prev.push_back({x, 0, 0});
    p.v.push_back({});
    float m = mass(rng);
    p.mass.push_back(m);
    p.w.push_back(1 / m);
    p.radius.push_back(0.05f);
    p.filter.push_back(kRopeFilterDefault);
    p.color.push_back({});
  }
  p.w[0] = 0;
  p.rest.assign(xs.size() - 1, 0.05f);
  p.bendRest.assign(xs.size() > 1 ? xs.size() - 2 : 0, 0.0f);
  return p;
}

TEST(RopeConstraintsTest, StraightChainReachesItsRestLengthsInOnePassForEveryLength) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> gap(0.03f, 0.08f);
  for (int count : {2, 3, 4, 5, 8, 51, 52}) {
    std::vector<float> xs{0};
    for (int i = 1; i < count; ++i) xs.push_back(xs.back() + gap(rng));
    RopeParticles p = chain(xs, rng);
    RopeWork q;
    q.load(p);
    ChainScratch s;
    resetChain(q, s);
    solveChain(q, 0.0f, s);
    q.store(p);
    for (int k = 0; k + 1 < count; ++k)
      ASSERT_NEAR(p.x[size_t(k) + 1].x - p.x[size_t(k)].x, p.rest[size_t(k)], 2e-5f)
          << count << " particles, element " << k;
    EXPECT_EQ(p.x[0].x, 0.0f) << "the pinned particle moved";
  }
}

TEST(RopeConstraintsTest, CollapsedElementBorrowsADirectionAndReopens) {
  // Two particles on the same point give an element with no direction of its own; the solve
  // must stay finite wherever it sits (first element, the wide passes, their scalar tail).
  std::mt19937 rng(11);
  for (int count : {6, 9, 11})
    for (int collapsed : {0, 1, 4, count - 2}) {
      std::vector<float> xs{0};
      for (int i = 1; i < count; ++i) xs.push_back(i - 1 == collapsed ? xs.back() : xs.back() + 0.05f);
      RopeParticles p = chain(xs, rng);
      RopeWork q;
      q.load(p);
      ChainScratch s;
      for (int pass = 0; pass < 30; ++pass) {
        resetChain(q, s);
        solveChain(q, 0.0f, s);
      }
      q.store(p);
      for (int k = 0; k + 1 < count; ++k) {
        ASSERT_TRUE(p.x[size_t(k) + 1].isFinite()) << count << " particles, collapsed " << collapsed;
        EXPECT_NEAR((p.x[size_t(k) + 1] - p.x[size_t(k)]).length(), p.rest[size_t(k)], 1e-3f)
            << count << " particles, collapsed " << collapsed << ", element " << k;
      }
    }
}

TEST(RopeConstraintsTest, SoftBendingAllAtOnceMatchesOneByOne) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> jitter(-0.02f, 0.02f);
  std::vector<float> xs;
  for (int i = 0; i < 40; ++i) xs.push_back(0.05f * float(i));
  RopeParticles p = chain(xs, rng);
  for (Vector3& x : p.x) x += {jitter(rng), jitter(rng), jitter(rng)};
  RopeParticles q = p;
  const float alpha = 2e-3f / (0.001f * 0.001f);  // the arm's bending at its sub-step
  RopeWork wp, wq;
  wp.load(p);
  wq.load(q);
  BendScratch s;
  ASSERT_TRUE(prepareBending(wp, alpha, s));
  solveBending(wp, alpha, true, s);
  solveBending(wq, alpha, false, s);  // the sequential projection
  wp.store(p);
  wq.store(q);
  for (int i = 0; i < p.count(); ++i) {
    Vector3 moved = q.x[size_t(i)] - p.x[size_t(i)];
    EXPECT_LT(moved.length(), 1e-6f) << i;
  }
}

TEST(RopeConstraintsTest, StiffBendingIsProjectedOneByOneAndStaysBounded) {
  std::mt19937 rng(3);
  std::vector<float> xs;
  for (int i = 0; i < 30; ++i) xs.push_back(0.05f * float(i));
  RopeParticles p = chain(xs, rng);
  for (int i = 0; i < p.count(); ++i) p.x[size_t(i)].y = i % 2 ? 0.02f : -0.02f;  // the worst zig-zag
  RopeWork q;
  q.load(p);
  BendScratch s;
  ASSERT_FALSE(prepareBending(q, 0.0f, s));
  for (int pass = 0; pass < 50; ++pass) solveBending(q, 0.0f, false, s);
  q.store(p);
  // Projected all at once these would grow by 5 / 3 a pass; one by one they never grow.
  for (int i = 0; i < p.count(); ++i) EXPECT_LE(std::fabs(p.x[size_t(i)].y), 0.02f) << i;
  EXPECT_LT(std::fabs(p.x[15].y), 0.01f);
}

/// Longest element of the rope over its rest length.
float worstStretch(const RopeParticles& p) {
  float worst = 0;
  for (size_t k = 0; k + 1 < p.x.size(); ++k)
    worst = std::max(worst, (p.x[k + 1] - p.x[k]).length() / p.rest[k]);
  return worst;
}

// The stretch limit, run after the sub-step's solve: a rope that can come under it does (pulled at
// one end, in the middle, or held at both ends within reach); one held at both ends beyond its reach
// keeps its held ends, stays finite and is left no worse, however early the limiter gives up.
TEST(RopeConstraintsTest, StretchLimitBringsReachableRopesUnderItAndLeavesHeldOnesNoWorse) {
  struct Case {
    const char* name;
    int count;
    std::vector<int> held;
    int yanked;
    Vector3 to;
    bool reachable;
  };
  const float rest = 0.05f, maxStretch = 1.0f, length = 29 * rest;
  const std::vector<Case> cases = {
      {"end pulled out", 30, {0}, 29, {length + 3 * rest, 0, 0}, true},
      {"end pulled sideways", 30, {0}, 29, {length, 2.4f * rest, 0}, true},
      {"middle pulled sideways", 31, {0}, 15, {15 * rest, 2.4f * rest, 0}, true},
      {"held ends, middle pulled", 30, {0, 29}, 15, {15 * rest, 2 * rest, 0}, true},
      {"held ends a little beyond reach", 30, {0, 29}, 29, {2, 0, 0}, false},
      {"held ends far beyond reach", 30, {0, 29}, 29, {4, 0, 0}, false},
  };
  std::mt19937 rng(3);
  for (const Case& c : cases) {
    std::vector<float> xs;
    for (int i = 0; i < c.count; ++i) xs.push_back(float(i) * rest);
    RopeParticles p = chain(xs, rng);
    for (int i : c.held) p.w[size_t(i)] = 0;
    p.x[size_t(c.yanked)] = c.to;
    const std::vector<Vector3> before = p.x;
    const float worstBefore = worstStretch(p);
    RopeWork q;
    q.load(p);
    limitStretch(q, maxStretch);
    q.store(p);
    for (int i : c.held) EXPECT_EQ(p.x[size_t(i)], before[size_t(i)]) << c.name << ": a held particle moved";
    for (const Vector3& x : p.x) ASSERT_TRUE(std::isfinite(x.x + x.y + x.z)) << c.name;
    if (c.reachable)
      EXPECT_LE(worstStretch(p), (1 + maxStretch) * 1.001f) << c.name;
    else
      EXPECT_LE(worstStretch(p), worstBefore) << c.name;
  }
}

}  // namespace
}  // namespace ra::test
