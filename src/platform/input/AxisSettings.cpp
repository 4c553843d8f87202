/*
 * Supplies the built-in axes and checks axis lists. The check walks the entries in order and
 * returns the first problem it meets, prefixed with the entry's index and name.
 */
#include "platform/input/AxisSettings.h"

#include <cmath>

#include "platform/input/KeyNames.h"

namespace ra {
namespace {

Result<void> checkKeys(const std::string& where, const std::vector<std::string>& keys, const char* list) {
  for (const std::string& k : keys) {
    if (!isKeyName(k)) return makeError(where + "unknown key \"" + k + "\" in " + list);
  }
  return {};
}

// isfinite is needed for infinity, which passes v >= 0; NaN fails that comparison anyway. Zero is
// accepted, and as a rate it means the value does not ease at all.
bool finiteNonNegative(float v) { return std::isfinite(v) && v >= 0; }

}  // namespace

std::vector<AxisSettings> defaultAxes() {
  AxisSettings h;
  h.name = "Horizontal";
  h.negativeKeys = {"left", "a"};
  h.positiveKeys = {"right", "d"};
  AxisSettings v;
  v.name = "Vertical";
  v.negativeKeys = {"down", "s"};
  v.positiveKeys = {"up", "w"};
  return {h, v};
}

Result<void> validateAxes(const std::vector<AxisSettings>& axes) {
  for (size_t i = 0; i < axes.size(); ++i) {
    const AxisSettings& a = axes[i];
    std::string where = "axis " + std::to_string(i) + " (\"" + a.name + "\"): ";
    if (a.name.empty()) return makeError(where + "the name must not be empty");
    if (auto r = checkKeys(where, a.negativeKeys, "negativeKeys"); !r) return r;
    if (auto r = checkKeys(where, a.positiveKeys, "positiveKeys"); !r) return r;
    if (!finiteNonNegative(a.gravity)) return makeError(where + "gravity must be a number >= 0");
    if (!finiteNonNegative(a.sensitivity)) return makeError(where + "sensitivity must be a number >= 0");
    // A smoothed value never exceeds 1 in magnitude, so with a dead zone of 1.2 even a fully
    // deflected axis would read 0.
    if (!finiteNonNegative(a.dead) || a.dead >= 1)
      return makeError(where + "dead must be a number >= 0 and < 1");
  }
  return {};
}

}  // namespace ra
