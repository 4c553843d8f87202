/*
 * Holds the screen size, kept to at least one pixel each way, and the list of enabled cameras that
 * is searched in order for the main one.
 */
#include "platform/camera/CameraSystem.h"

#include <algorithm>

#include "platform/camera/Camera.h"

namespace ra {

void CameraSystem::setScreenSize(int width, int height) {
  // A minimised window reports zero; keep the conversions finite.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
}

Camera* CameraSystem::mainCamera() const {
  for (Camera* c : cameras_)
    if (c->isMain()) return c;
  return nullptr;
}

void CameraSystem::cameraEnabled(Camera& c) {
  // Enabling twice keeps the camera's first place.
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}

void CameraSystem::cameraDisabled(Camera& c) { std::erase(cameras_, &c); }

}  // namespace ra
