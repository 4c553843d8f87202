// The 32-bit collision filter of particles and rope colliders: the collision mask in the high 16
// bits, the category bits in the low 16 bits. Two filters collide when each one's mask holds one of
// the other's categories; 0xFFFF0001 collides with everything and is category 0.
#pragma once
#include <cstdint>

namespace ra {

/// Collides with every category; category 0.
constexpr uint32_t kRopeFilterDefault = 0xFFFF0001u;

/// Filter from a category index (0..15) and a mask of categories.
constexpr uint32_t ropeFilter(int category, uint32_t mask) {
  return ((mask & 0xFFFFu) << 16) | (1u << (category & 15));
}
constexpr uint32_t ropeFilterMask(uint32_t filter) { return filter >> 16; }
constexpr uint32_t ropeFilterCategories(uint32_t filter) { return filter & 0xFFFFu; }
/// True when a and b collide (the test is symmetric).
constexpr bool ropeFiltersCollide(uint32_t a, uint32_t b) {
  return (ropeFilterMask(a) & ropeFilterCategories(b)) != 0 &&
         (ropeFilterMask(b) & ropeFilterCategories(a)) != 0;
}

}  // namespace ra
