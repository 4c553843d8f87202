/*
 * Range check and overflow-proof sum for level numbers, free of engine state.
 */
#include "flow/LevelIndices.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace ra {

bool isPassIndex(int buildIndex, int lastLevelIndex, int sceneCount) {
  return buildIndex >= 1 && buildIndex <= lastLevelIndex && buildIndex < sceneCount;
}

int completedLevelNumber(int current, int highest) {
  // Summed in 64 bits, since 2147483647 + 1 would overflow an int before the clamp.
  const int64_t sum = int64_t{current} + int64_t{highest};
  return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace ra
