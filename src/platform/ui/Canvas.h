// Canvases: the root of a tree of UI rectangles. A screen canvas covers the screen: its size in
// canvas units is the screen size divided by a scale factor that fits the reference resolution
// to the screen, blending the width and height fits by the match factor, or expanding (the
// smaller of the two fits). Its world space is
// screen pixels, so a UI element's world position is where it sits on the screen.
#pragma once
#include "platform/core/Vector.h"
#include "platform/ui/UIRect.h"

namespace ra {

class UISystem;

class Canvas : public UIRect {
 public:
  enum class RenderMode { ScreenOverlay = 0, ScreenCamera = 1, World = 2 };
  enum class ScreenMatchMode { MatchWidthOrHeight = 0, Expand = 1 };

  /// Screen modes cover the screen and are laid out in pixels (the camera mode is laid out like
  /// the overlay; drawing it through a camera is the renderer's business). World canvases keep
  /// their node's transform and their own size.
  RenderMode renderMode = RenderMode::ScreenOverlay;
  /// Design resolution in canvas units; (0, 0) takes the project's setting.
  Vector2 referenceResolution{0, 0};
  /// 0 fits the width, 1 the height, between blends them logarithmically; negative takes the
  /// project's setting.
  float matchWidthOrHeight = -1;
  /// How the scale meets a screen of another shape than the reference: by the match factor, or
  /// expanded (the canvas never smaller than the reference either way, so a layout made for the
  /// reference keeps its room on a taller or a wider screen).
  ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
  /// Higher sort orders draw on top and are hit first.
  int sortOrder = 0;

  /// Canvas units per screen pixel inverse: pixels per canvas unit.
  float scaleFactor() const { return scaleFactor_; }
  /// True when no canvas lies above this one.
  bool isRootCanvas() const;
  /// The nearest canvas on node or its ancestors (null when none).
  static Canvas* of(const Node& node);

  /// Fits this canvas to a screen of the given pixel size (root screen canvases only).
  void fitScreen(Vector2 screenPixels, Vector2 projectReference, float projectMatch);

  void onEnable() override;
  void onDisable() override;

 private:
  float scaleFactor_ = 1;
};

}  // namespace ra
