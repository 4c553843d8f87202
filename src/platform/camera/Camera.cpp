/*
 * Derives everything a camera shows from its node's pose and its lens fields. Nothing is cached:
 * pixelRect reads the screen size from CameraSystem on each call, aspect follows from that
 * rectangle and the half extents at depth 1 follow from aspect, so a changed field counts from the
 * next call. Conversions between screen and world pass through viewport space, and only the screen
 * step deals with the letterbox offset.
 */
#include "platform/camera/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/camera/CameraSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"

namespace ra {

Camera* Camera::main(Engine& engine) { return engine.subsystem<CameraSystem>().mainCamera(); }

bool Camera::isMain() const { return markedMain || node().tag == kMainTag; }

CameraSystem& Camera::system() const { return engine().subsystem<CameraSystem>(); }

void Camera::onEnable() { system().cameraEnabled(*this); }
void Camera::onDisable() { system().cameraDisabled(*this); }

ScreenRect Camera::pixelRect() const {
  Vector2 s = system().screenSize();
  ScreenRect r{rect.x * s.x, rect.y * s.y, rect.width * s.x, rect.height * s.y};
  if (r.width <= 0 || r.height <= 0) return r;
  // On a 1080 x 1920 screen with maxAspect 0.5 the width is cut to 960 and x moves to 60, leaving
  // equal bars at the sides.
  if (maxAspect > 0 && r.width > r.height * maxAspect) {
    float w = r.height * maxAspect;
    r.x += (r.width - w) * 0.5f;
    r.width = w;
  } else if (minAspect > 0 && r.width < r.height * minAspect) {
    float h = r.width / minAspect;
    r.y += (r.height - h) * 0.5f;
    r.height = h;
  }
  return r;
}

int Camera::pixelWidth() const { return int(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return int(std::lround(pixelRect().height)); }

float Camera::aspect() const {
  ScreenRect r = pixelRect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

Vector2 Camera::halfExtentAtUnitDepth(float shapeAspect) const {
  float ty = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // Written as a negation so that NaN also falls back to 1; the last line divides by this value.
  if (!(shapeAspect > 0)) shapeAspect = 1;
  if (!fitWidth) return {ty * shapeAspect, ty};
  // With a 90 degree view and referenceAspect 0.5, tx is 0.5; a shape of 0.4 then gets a half
  // height of 1.25.
  float tx = ty * referenceAspect;
  return {tx, tx / shapeAspect};
}

Vector2 Camera::supportedHalfExtentAtUnitDepth() const {
  // Each extent grows or shrinks steadily with the shape, so the views at the two ends of the
  // range hold the intersection of all views between them.
  Vector2 a = halfExtentAtUnitDepth(minAspect > 0 ? minAspect : aspect());
  Vector2 b = halfExtentAtUnitDepth(maxAspect > 0 ? maxAspect : aspect());
  // With fitWidth the x values agree and the widest shape limits y; otherwise the y values agree
  // and the narrowest shape limits x.
  return {std::min(a.x, b.x), std::min(a.y, b.y)};
}

Vector3 Camera::worldToViewportPoint(Vector3 world) const {
  Vector3 local = node().rotation().inverse() * (world - node().position());
  Vector2 h = halfExtentAtUnitDepth();
  // A point on the camera plane has no projection; report it at the centre rather than infinity.
  if (std::fabs(local.z) < 1e-12f) return {0.5f, 0.5f, local.z};
  // With h.x = 0.5, a point 1 to the right at depth 4 lands at x = 0.75. Behind the camera z is
  // negative and the division mirrors the point, so check z before using x and y.
  return {local.x / (local.z * h.x) * 0.5f + 0.5f, local.y / (local.z * h.y) * 0.5f + 0.5f, local.z};
}

Vector3 Camera::viewportToWorldPoint(Vector3 viewport) const {
  Vector2 h = halfExtentAtUnitDepth();
  float d = viewport.z;
  Vector3 local{(viewport.x * 2 - 1) * h.x * d, (viewport.y * 2 - 1) * h.y * d, d};
  return node().position() + node().rotation() * local;
}

Vector3 Camera::screenToViewportPoint(Vector3 screen) const {
  ScreenRect r = pixelRect();
  return {r.width > 0 ? (screen.x - r.x) / r.width : 0, r.height > 0 ? (screen.y - r.y) / r.height : 0,
          screen.z};
}

Vector3 Camera::viewportToScreenPoint(Vector3 viewport) const {
  ScreenRect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::worldToScreenPoint(Vector3 world) const {
  return viewportToScreenPoint(worldToViewportPoint(world));
}

Vector3 Camera::screenToWorldPoint(Vector3 screen) const {
  return viewportToWorldPoint(screenToViewportPoint(screen));
}

Ray Camera::viewportPointToRay(Vector2 viewport) const {
  Vector3 onNear = viewportToWorldPoint({viewport.x, viewport.y, nearClipPlane});
  // nearClipPlane must not be 0 here, or both points coincide and the direction has no length.
  return Ray(onNear, onNear - node().position());
}

Ray Camera::screenPointToRay(Vector2 screen) const {
  Vector3 v = screenToViewportPoint({screen.x, screen.y, 0});
  return viewportPointToRay({v.x, v.y});
}

Matrix4 Camera::viewMatrix() const {
  return Matrix4::trs(node().position(), node().rotation(), Vector3::one()).inverse();
}

Matrix4 Camera::projectionMatrix() const {
  Vector2 h = halfExtentAtUnitDepth();
  float n = nearClipPlane, f = farClipPlane;
  Matrix4 p;
  p.m.fill(0);
  p.at(0, 0) = 1.0f / h.x;
  p.at(1, 1) = 1.0f / h.y;
  // With n = 1 and f = 3 these two entries are 2 and -3: depth 1 gives -1 / 1 = -1 and depth 3
  // gives 3 / 3 = 1. Equal planes would divide by zero.
  p.at(2, 2) = (f + n) / (f - n);
  p.at(2, 3) = -2.0f * f * n / (f - n);
  p.at(3, 2) = 1.0f;
  return p;
}

}  // namespace ra
