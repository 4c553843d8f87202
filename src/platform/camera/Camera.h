// A perspective camera on a node: it looks along its node's forward (+z) with its node's up.
// Screen points are pixels with the origin at the bottom left of the screen and z = depth in front
// of the camera along its forward, in world units; viewport points run 0..1 over the camera's rect.
// The view and projection matrices are column-major; camera space keeps the world's axes
// (x right, y up, z forward) and the renderer owns any handedness flip the graphics API needs.
// A camera may fit the width instead of the height (a taller screen then shows more height, not
// less width) and may name the range of screen shapes it supports: on a screen outside that range
// it draws into the centred rectangle of the nearest supported shape (letterbox bars around it).
#pragma once
#include <string>

#include "platform/camera/Matrix4.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Geometry.h"

namespace ra {

class Engine;
class CameraSystem;

/// A rectangle in viewport units (0..1 of the screen), origin bottom left.
struct ViewportRect {
  float x = 0, y = 0, width = 1, height = 1;
  constexpr bool operator==(const ViewportRect&) const = default;
};

/// A rectangle on the screen in pixels (fractional where a viewport cuts a pixel), origin bottom
/// left; RenderTarget's PixelRect is the whole-pixel kind.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  constexpr bool operator==(const ScreenRect&) const = default;
};

/// How the camera clears its target before drawing.
enum class CameraClear { Skybox, SolidColor, Depth, Nothing };

class Camera : public Component {
 public:
  /// Tag that marks a node's camera as the main camera.
  static constexpr const char* kMainTag = "MainCamera";

  /// Vertical field of view in degrees (at referenceAspect when fitWidth).
  float fieldOfView = 60;
  /// Keep the horizontal view that fieldOfView gives at referenceAspect, whatever the height.
  bool fitWidth = false;
  /// Width over height at which fieldOfView is the vertical view of a width-fitting camera.
  float referenceAspect = 9.0f / 16.0f;
  /// Narrowest and widest supported width over height; 0 leaves that side open. Outside the
  /// range the camera's pixel rect shrinks, centred, to the nearest supported shape.
  float minAspect = 0;
  float maxAspect = 0;
  /// Near and far clip distances in world units along the forward axis.
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  /// Part of the screen drawn into, in viewport units.
  ViewportRect rect;
  /// Draw order among cameras: lower draws first.
  float depth = 0;
  CameraClear clearFlags = CameraClear::SolidColor;
  Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
  /// Marks the camera as main even without the "MainCamera" tag on its node.
  bool markedMain = false;

  /// The first enabled camera marked main (tag "MainCamera" or markedMain), or nullptr.
  static Camera* main(Engine& engine);
  /// True when this camera counts as a main camera (its node's tag or its flag).
  bool isMain() const;

  // ---- Screen ----
  /// The camera's rectangle on the screen in pixels (x, y of the bottom-left corner, width, height),
  /// letterboxed to the supported shapes.
  ScreenRect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  /// Width over height of the pixel rect.
  float aspect() const;

  // ---- Conversions (world points; screen z and viewport z = depth along forward, world units) ----
  Vector3 worldToScreenPoint(Vector3 world) const;
  Vector3 screenToWorldPoint(Vector3 screen) const;
  Vector3 worldToViewportPoint(Vector3 world) const;
  Vector3 viewportToWorldPoint(Vector3 viewport) const;
  Vector3 screenToViewportPoint(Vector3 screen) const;
  Vector3 viewportToScreenPoint(Vector3 viewport) const;
  /// Ray from the near plane through the screen point (pixels; z ignored), unit direction.
  Ray screenPointToRay(Vector2 screen) const;
  Ray viewportPointToRay(Vector2 viewport) const;

  // ---- Matrices ----
  /// World to camera space (the inverse of the node's pose without scale).
  Matrix4 viewMatrix() const;
  /// Camera space to clip space: x, y scaled by the field of view and aspect, depth mapped to
  /// -1 at the near plane and +1 at the far plane, w = depth along forward.
  Matrix4 projectionMatrix() const;
  Matrix4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

  // ---- View extents ----
  /// Half width and half height of the view at depth 1 on a rect of the given width over height.
  Vector2 halfExtentAtUnitDepth(float shapeAspect) const;
  /// Half extents at depth 1 of what every supported screen shape shows (the intersection of the
  /// views from minAspect to maxAspect); an open side of the range takes the current screen's shape.
  Vector2 supportedHalfExtentAtUnitDepth() const;

  void onEnable() override;
  void onDisable() override;

 private:
  CameraSystem& system() const;
  /// Half extents of the view at depth 1 on the current pixel rect.
  Vector2 halfExtentAtUnitDepth() const { return halfExtentAtUnitDepth(aspect()); }
};

}  // namespace ra
