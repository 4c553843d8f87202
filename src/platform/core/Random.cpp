#include "platform/core/Random.h"

#include <cmath>

namespace ra {

namespace {

constexpr float kTwoPi = 6.28318530717959f;

constexpr uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

// Constant-initialised so that code running before main sees the seed-0 stream too.
constinit Random gGlobal{0};

}  // namespace

Random& Random::global() { return gGlobal; }

void Random::setState(const State& s) {
  if (s == State{}) {
    reseed(0);
    return;
  }
  state_ = s;
}

uint32_t Random::nextUInt() {
  uint32_t* s = state_.s;
  uint32_t result = rotl(s[1] * 5, 7) * 9;
  uint32_t t = s[1] << 9;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = rotl(s[3], 11);
  return result;
}

float Random::nextFloat() {
  // 24 bits fit a float exactly, and dividing by 2^24 - 1 makes 1 reachable.
  return static_cast<float>(nextUInt() >> 8) / 16777215.0f;
}

float Random::nextRange(float min, float max) {
  float lo = std::fmin(min, max), hi = std::fmax(min, max);
  // The clamp absorbs rounding of lo + (hi - lo), which can land just past hi.
  return clampf(min + (max - min) * nextFloat(), lo, hi);
}

int Random::nextRange(int min, int max) {
  if (max <= min) return min;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(max) - min);
  // Multiply-shift with rejection of the few low products that would bias small results.
  uint64_t m = static_cast<uint64_t>(nextUInt()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(nextUInt()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

Vector2 Random::nextInsideUnitCircle() {
  // The square root keeps the density even over the area.
  float a = nextFloat() * kTwoPi;
  float r = std::sqrt(nextFloat());
  return {std::cos(a) * r, std::sin(a) * r};
}

Vector3 Random::nextOnUnitSphere() {
  // Uniform height on the axis gives uniform area (Archimedes).
  float z = nextFloat() * 2.0f - 1.0f;
  float a = nextFloat() * kTwoPi;
  float r = std::sqrt(std::fmax(0.0f, 1.0f - z * z));
  return {std::cos(a) * r, std::sin(a) * r, z};
}

Vector3 Random::nextInsideUnitSphere() {
  Vector3 d = nextOnUnitSphere();
  return d * std::cbrt(nextFloat());
}

}  // namespace ra
