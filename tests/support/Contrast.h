// The WCAG contrast measure the shipped texts are held to: relative luminance of displayed sRGB
// colours, and the ratio (lighter + 0.05) / (darker + 0.05) that must reach 4.5 for text.
#pragma once
#include <algorithm>
#include <cmath>

#include "platform/core/Color.h"

namespace ra::test {

inline constexpr double kMinTextContrast = 4.5;

inline double luminance(Color c) {
  auto channel = [](float v) {
    const double x = std::clamp(double(v), 0.0, 1.0);
    return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

inline double contrast(Color a, Color b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

}  // namespace ra::test
