/*
 * Works out which part of a rectangle a fill reveals: a shrunken rectangle for straight fills, an
 * angle test around the centre for radial ones.
 */
#include "platform/ui/Image.h"

#include <cmath>

namespace ra {

void Image::setFillAmount(float amount) {
  if (std::isnan(amount)) return;
  fillAmount_ = clamp01(amount);
}

UIRectArea Image::filledArea(UIRectArea full) const {
  if (imageType != ImageType::Filled) return full;
  UIRectArea a = full;
  if (fillMethod == FillMethod::Horizontal) {
    // Shrinking the size alone keeps the left edge fixed; origin 1 then moves min to keep the
    // right edge fixed. Width 200 from -100 at 0.25 gives 50, starting at 50.
    a.size.x = full.size.x * fillAmount_;
    if (fillOrigin == 1) a.min.x = full.min.x + full.size.x - a.size.x;
  } else if (fillMethod == FillMethod::Vertical) {
    a.size.y = full.size.y * fillAmount_;
    if (fillOrigin == 1) a.min.y = full.min.y + full.size.y - a.size.y;
  }
  return a;
}

bool Image::revealsLocalPoint(UIRectArea full, Vector2 local) const {
  if (imageType != ImageType::Filled || fillMethod != FillMethod::Radial360)
    return filledArea(full).contains(local);
  if (!full.contains(local)) return false;
  if (fillAmount_ >= 1) return true;
  if (fillAmount_ <= 0) return false;
  Vector2 d = local - full.center();
  // Angle from the origin direction, measured in the fill's turning sense, 0..1 of a turn.
  static constexpr float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
  float start = kStart[((fillOrigin % 4) + 4) % 4];
  float deg = std::atan2(d.y, d.x) * kRad2Deg - start;
  // With origin 0, a point straight left has 180 + 90 = 270 degrees; clockwise that becomes -270,
  // wraps to 90 and is revealed from 0.25 on.
  if (fillClockwise) deg = -deg;
  deg = std::fmod(deg, 360.0f);
  if (deg < 0) deg += 360;
  return deg / 360.0f <= fillAmount_;
}

}  // namespace ra
