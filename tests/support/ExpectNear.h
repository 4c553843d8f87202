// Tolerance comparison of vectors for tests: each component within the tolerance, and a failure
// prints both whole vectors (a single wrong component rarely tells the story alone).
#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "platform/core/Vector.h"

namespace ra {

inline ::testing::AssertionResult vectorsNear(Vector3 actual, Vector3 expected, float tolerance) {
  const bool near = std::fabs(actual.x - expected.x) <= tolerance &&
                    std::fabs(actual.y - expected.y) <= tolerance &&
                    std::fabs(actual.z - expected.z) <= tolerance;
  if (near) return ::testing::AssertionSuccess();
  std::ostringstream out;
  out << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not within " << tolerance << " of ("
      << expected.x << ", " << expected.y << ", " << expected.z << ")";
  return ::testing::AssertionFailure() << out.str();
}

/// Expects every component of actual within tolerance of expected's (world units unless told).
inline void expectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_TRUE(vectorsNear(actual, expected, tolerance));
}

}  // namespace ra
