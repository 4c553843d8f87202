// The screen the cameras draw into and the cameras that are live. The window (or the headless
// runner) sets the screen size; cameras add themselves while enabled, in the order they were
// enabled, which is the order the main-camera lookup and the renderer walk.
#pragma once
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/core/Vector.h"

namespace ra {

class Camera;
class Engine;

class CameraSystem final : public Subsystem {
 public:
  explicit CameraSystem(Engine& engine) : engine_(&engine) {}
  int order() const override { return serviceOrder(ServiceSlot::Cameras); }

  /// Screen size in pixels (default 1080 x 1920, a portrait phone). Values below 1 become 1.
  void setScreenSize(int width, int height);
  int screenWidth() const { return width_; }
  int screenHeight() const { return height_; }
  Vector2 screenSize() const { return {float(width_), float(height_)}; }

  /// Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& cameras() const { return cameras_; }
  /// First enabled camera marked as main, or nullptr.
  Camera* mainCamera() const;

  void cameraEnabled(Camera& c);
  void cameraDisabled(Camera& c);
  Engine& engine() const { return *engine_; }

 private:
  Engine* engine_;
  int width_ = 1080, height_ = 1920;
  std::vector<Camera*> cameras_;
};

}  // namespace ra
