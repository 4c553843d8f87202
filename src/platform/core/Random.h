// Seeded pseudo-random numbers that are identical on every platform and standard library:
// xoshiro128** seeded through splitmix64. The static API draws from one global stream for the
// main thread; subsystems that want their own repeatable stream own a Random instance.
#pragma once
#include <cstdint>

#include "platform/core/Vector.h"

namespace ra {

/// A seeded stream of random numbers (xoshiro128**): the same seed gives the same numbers on
/// every platform.
class Random {
 public:
  /// The full generator state, for saving and restoring a stream exactly.
  struct State {
    /// The four 32-bit words; all zero never occurs in a running stream.
    uint32_t s[4] = {};
    /// The same state.
    constexpr bool operator==(const State&) const = default;
  };

  /// A stream from seedValue.
  constexpr explicit Random(uint64_t seedValue = 0) { reseed(seedValue); }

  /// Restarts this stream from seed.
  constexpr void seed(uint64_t seedValue) { reseed(seedValue); }
  /// The current state, for setState later.
  State state() const { return state_; }
  /// Restores a state taken by state(); an all-zero state (which would stall) reseeds with 0.
  void setState(const State& s);

  /// Next raw 32 random bits.
  uint32_t nextUInt();
  /// Uniform in [0, 1], both ends possible (24-bit resolution).
  float nextFloat();
  /// Uniform between min and max, both ends possible; min and max may come in either order.
  float nextRange(float min, float max);
  /// Uniform integer in [min, max); min when max <= min. Unbiased.
  int nextRange(int min, int max);
  /// Uniform point inside or on the unit circle.
  Vector2 nextInsideUnitCircle();
  /// Uniform point inside or on the unit sphere.
  Vector3 nextInsideUnitSphere();
  /// Uniform direction of unit length.
  Vector3 nextOnUnitSphere();

  // The global stream. Seed 0 until initState is called.
  static Random& global();
  /// Restarts the global stream from seed.
  static void initState(uint64_t seed) { global().seed(seed); }
  /// The global stream's nextFloat: [0, 1].
  static float value() { return global().nextFloat(); }
  /// The global stream's nextRange: uniform between min and max.
  static float range(float min, float max) { return global().nextRange(min, max); }
  /// The global stream's nextRange: uniform integer in [min, max).
  static int range(int min, int max) { return global().nextRange(min, max); }
  /// The global stream's nextInsideUnitCircle.
  static Vector2 insideUnitCircle() { return global().nextInsideUnitCircle(); }
  /// The global stream's nextInsideUnitSphere.
  static Vector3 insideUnitSphere() { return global().nextInsideUnitSphere(); }
  /// The global stream's nextOnUnitSphere.
  static Vector3 onUnitSphere() { return global().nextOnUnitSphere(); }

 private:
  constexpr void reseed(uint64_t seed) {
    // splitmix64 spreads any seed, 0 included, over the whole state.
    for (int i = 0; i < 2; ++i) {
      seed += 0x9E3779B97F4A7C15ull;
      uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
      z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
      z ^= z >> 31;
      state_.s[i * 2] = static_cast<uint32_t>(z);
      state_.s[i * 2 + 1] = static_cast<uint32_t>(z >> 32);
    }
  }

  State state_;
};

}  // namespace ra
