// Designer colour ramps: colour keys give red, green and blue, alpha keys give alpha, each blended
// linearly between neighbouring keys and held at the end keys.
#pragma once
#include <vector>

#include "platform/core/Color.h"

namespace ra {

/// Colour over time (normally 0 to 1): colour and alpha keys, each blended linearly between keys.
class Gradient {
 public:
  /// A colour at a time.
  struct ColorKey {
    Color color;  ///< only red, green and blue are used
    /// Where the key sits, normally 0 to 1.
    float time = 0;
    /// Same colour and time.
    constexpr bool operator==(const ColorKey&) const = default;
  };
  /// An opacity at a time.
  struct AlphaKey {
    /// Opacity, 0 to 1.
    float alpha = 1;
    /// Where the key sits, normally 0 to 1.
    float time = 0;
    /// Same alpha and time.
    constexpr bool operator==(const AlphaKey&) const = default;
  };

  /// No keys: opaque white everywhere.
  Gradient() = default;
  /// Takes keys in any order.
  Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  /// a at time 0 to b at time 1, alpha included.
  static Gradient twoColor(Color a, Color b);

  /// Colour at time t (normally 0 to 1); rgb 1 without colour keys, alpha 1 without alpha keys.
  Color evaluate(float t) const;
  /// Replaces the keys (in any order).
  void setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  /// Colour keys, by time.
  const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
  /// Alpha keys, by time.
  const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

 private:
  std::vector<ColorKey> colorKeys_;  // sorted by time
  std::vector<AlphaKey> alphaKeys_;  // sorted by time
};

}  // namespace ra
