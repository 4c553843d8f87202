// A named input axis is driven by two lists of keys and eased toward its raw value: a held key
// pulls it toward -1 or 1 at `sensitivity`, no key lets it fall back to 0 at `gravity`. Several
// settings may share one name; the axis then reads the entry with the largest deflection.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace ra {

/// How one named axis is built from keys and smoothed (per second of unscaled time).
struct AxisSettings {
  std::string name;                       ///< the name code asks for, e.g. "Horizontal"
  std::vector<std::string> negativeKeys;  ///< key names that push toward -1
  std::vector<std::string> positiveKeys;  ///< key names that push toward +1
  float gravity = 3;                      ///< units per second back to 0 when no key of the axis is held
  float sensitivity = 3;                  ///< units per second toward the held direction
  float dead = 0.001f;                    ///< smoothed values below this magnitude read as 0
  bool snap = true;                       ///< jump to 0 first when the opposite direction is pressed
};

/// The built-in axes: "Horizontal" (left/a, right/d) and "Vertical" (down/s, up/w).
std::vector<AxisSettings> defaultAxes();

/// Checks axis settings from project data: names set, keys known, rates finite and >= 0, dead
/// zone in [0, 1). The error names the axis by index and name, e.g.
/// `axis 1 ("Vertical"): unknown key "uup" in positiveKeys`.
Result<void> validateAxes(const std::vector<AxisSettings>& axes);

}  // namespace ra
