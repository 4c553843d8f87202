// Designer colour ramps: colour keys give red, green and blue, alpha keys give alpha, each blended
// linearly between neighbouring keys and held at the end keys.
#pragma once
#include <vector>

#include "platform/core/Color.h"

namespace ra {

class Gradient {
 public:
  struct ColorKey {
    Color color;  ///< only red, green and blue are used
    float time = 0;
    constexpr bool operator==(const ColorKey&) const = default;
  };
  struct AlphaKey {
    float alpha = 1;
    float time = 0;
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
  void setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys);
  const std::vector<ColorKey>& colorKeys() const { return colorKeys_; }
  const std::vector<AlphaKey>& alphaKeys() const { return alphaKeys_; }

 private:
  std::vector<ColorKey> colorKeys_;  // sorted by time
  std::vector<AlphaKey> alphaKeys_;  // sorted by time
};

}  // namespace ra
