/*
 * Evaluates a gradient whose color and alpha keys form two independent tracks. setKeys sorts each
 * track by time, which the binary search in locate relies on; evaluate looks up each track
 * separately and joins the results. A track without keys leaves its part of the default white.
 */
#include "platform/core/Gradient.h"

#include <algorithm>

namespace ra {

namespace {

template <class Key>
bool earlier(const Key& a, const Key& b) {
  return a.time < b.time;
}

// Index of the left key and blend factor toward the next one; keys non-empty and sorted.
template <class Key>
void locate(const std::vector<Key>& keys, float t, size_t& left, float& f) {
  left = 0;
  f = 0;
  if (!(t > keys.front().time)) return;  // also catches NaN
  if (t >= keys.back().time) {
    left = keys.size() - 1;
    return;
  }
  // Finds the first key strictly later than t, so the divisor below is above zero even with
  // duplicate times. Keys at 0, 0.5 and 1 with t = 0.75 give left 1, f 0.5.
  auto right =
      std::upper_bound(keys.begin(), keys.end(), t, [](float time, const Key& k) { return time < k.time; });
  left = static_cast<size_t>(right - keys.begin()) - 1;
  f = (t - keys[left].time) / (right->time - keys[left].time);
}

}  // namespace

Gradient::Gradient(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  setKeys(std::move(colorKeys), std::move(alphaKeys));
}

Gradient Gradient::twoColor(Color a, Color b) { return Gradient({{a, 0}, {b, 1}}, {{a.a, 0}, {b.a, 1}}); }

void Gradient::setKeys(std::vector<ColorKey> colorKeys, std::vector<AlphaKey> alphaKeys) {
  colorKeys_ = std::move(colorKeys);
  alphaKeys_ = std::move(alphaKeys);
  std::stable_sort(colorKeys_.begin(), colorKeys_.end(), earlier<ColorKey>);
  std::stable_sort(alphaKeys_.begin(), alphaKeys_.end(), earlier<AlphaKey>);
}

Color Gradient::evaluate(float t) const {
  Color out = Color::white();
  size_t i;
  float f;
  if (!colorKeys_.empty()) {
    locate(colorKeys_, t, i, f);
    Color c = colorKeys_[i].color;
    // At or past the last key f is 0, which keeps i + 1 within the keys.
    if (f > 0) c = Color::lerp(c, colorKeys_[i + 1].color, f);
    out = c.withAlpha(1);
  }
  if (!alphaKeys_.empty()) {
    locate(alphaKeys_, t, i, f);
    float a = alphaKeys_[i].alpha;
    if (f > 0) a = a + (alphaKeys_[i + 1].alpha - a) * f;
    out.a = a;
  }
  return out;
}

}  // namespace ra
