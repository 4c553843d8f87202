// Linear RGBA colours, four floats each nominally 0 to 1. Arithmetic does not clamp, so that
// colour differences and overbright tints survive; only lerp clamps its factor.
#pragma once
#include <optional>
#include <string_view>

namespace ra {

/// An RGBA colour.
struct Color {
  /// Channels, 0 to 1 for colours a file can hold (arithmetic may leave the range).
  float r = 0, g = 0, b = 0, a = 0;
  /// Transparent black.
  constexpr Color() = default;
  /// (r_, g_, b_, a_), opaque by default.
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  /// Exactly equal channels.
  constexpr bool operator==(const Color&) const = default;

  /// Channel-wise sum, alpha included.
  constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
  /// Channel-wise difference, alpha included.
  constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
  /// Componentwise product (tinting).
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
  /// Each channel times s, alpha included.
  constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
  /// Same colour with alpha replaced.
  constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }

  /// Channel-by-channel blend, alpha included, with t clamped to [0, 1].
  static constexpr Color lerp(Color x, Color y, float t) {
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return lerpUnclamped(x, y, t);
  }
  /// Channel-by-channel blend with any t.
  static constexpr Color lerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
  /// Parses "#RRGGBB" or "#RRGGBBAA" (hex digits of either case); nullopt for anything else.
  static std::optional<Color> fromHex(std::string_view text);

  /// Opaque white.
  static constexpr Color white() { return {1, 1, 1, 1}; }
  /// Opaque black.
  static constexpr Color black() { return {0, 0, 0, 1}; }
  /// Opaque red.
  static constexpr Color red() { return {1, 0, 0, 1}; }
  /// Opaque green.
  static constexpr Color green() { return {0, 1, 0, 1}; }
  /// Opaque blue.
  static constexpr Color blue() { return {0, 0, 1, 1}; }
  /// Opaque yellow (1, 0.92, 0.016).
  static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }
  /// Transparent black.
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};
/// Each channel of c times s.
constexpr Color operator*(float s, Color c) { return c * s; }

}  // namespace ra
