// Designer float-to-float curves: cubic Hermite segments between keys sorted by time, held flat
// outside the first and last key. Tangents are slopes (value units per time unit).
#pragma once
#include <vector>

namespace ra {

/// A value over time through keys, cubic (Hermite) between them, held flat beyond the ends.
class Curve {
 public:
  /// One key of the curve.
  struct Keyframe {
    /// Where the key sits (seconds or a 0-to-1 fraction, as the caller says).
    float time = 0;
    /// The value at the key.
    float value = 0;
    float inTangent = 0;   ///< slope arriving at this key; non-finite holds the left value (step)
    float outTangent = 0;  ///< slope leaving this key; non-finite holds this key's value (step)
    /// Same time, value and tangents.
    constexpr bool operator==(const Keyframe&) const = default;
  };

  /// Empty curve: evaluates to 0 everywhere.
  Curve() = default;
  /// Takes the keys in any order; keys with equal times keep their given order.
  explicit Curve(std::vector<Keyframe> keys);

  /// Straight line from (t0, v0) to (t1, v1), flat beyond; a single key when t0 == t1.
  static Curve linear(float t0, float v0, float t1, float v1);
  /// The same value everywhere.
  static Curve constant(float value);
  /// The default 0 to 1 line over time 0 to 1.
  static Curve linear01() { return linear(0, 0, 1, 1); }

  /// Value at time t; the first/last key's value outside the keys, 0 with no keys, NaN for NaN.
  float evaluate(float t) const;
  /// Inserts a key in time order and returns its index.
  int addKey(Keyframe key);
  /// Inserts a key with flat tangents; returns its index.
  int addKey(float time, float value) { return addKey(Keyframe{time, value, 0, 0}); }
  /// Removes the key at index, 0 <= index < length().
  void removeKey(int index);
  /// Number of keys.
  int length() const { return static_cast<int>(keys_.size()); }
  /// Time from the first to the last key (0 with fewer than two keys).
  float duration() const;
  /// The keys in time order.
  const std::vector<Keyframe>& keys() const { return keys_; }
  /// The key at index, 0 <= index < length().
  const Keyframe& operator[](int index) const;

 private:
  std::vector<Keyframe> keys_;  // sorted by time
};

}  // namespace ra
