// Images: a tinted rectangle, optionally textured, with an optional fill that reveals part of it
// (a progress bar or a radial timer).
#pragma once
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UIRect.h"

namespace ra {

class Image : public Graphic {
 public:
  enum class ImageType { Simple = 0, Filled = 1 };
  enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };

  /// Texture file under assets (empty draws the flat colour).
  std::string texture;
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  /// Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 bottom, 1 top. Radial: the
  /// start angle 0 bottom, 1 right, 2 top, 3 left.
  int fillOrigin = 0;
  /// Radial fills turn clockwise when set.
  bool fillClockwise = true;

  /// Revealed fraction, 0 to 1.
  float fillAmount() const { return fillAmount_; }
  /// Clamps to 0..1; NaN leaves the amount unchanged.
  void setFillAmount(float amount);

  /// The revealed part of a rectangle for the horizontal and vertical fills (the whole rectangle
  /// for simple images and for radial fills, which the renderer cuts by angle).
  UIRectArea filledArea(UIRectArea full) const;
  /// True when a local point lies in the revealed part (radial fills test the angle).
  bool revealsLocalPoint(UIRectArea full, Vector2 local) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace ra
