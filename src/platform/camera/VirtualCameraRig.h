// Drives the main camera from the live virtual camera once per frame, after every after-frame call
// (so targets moved in those calls are seen in the same frame). Switching live cameras cuts.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Subsystem.h"

namespace ra {

class Engine;
class VirtualCamera;

class VirtualCameraRig final : public Subsystem {
 public:
  explicit VirtualCameraRig(Engine& engine) : engine_(&engine) {}
  int order() const override { return serviceOrder(ServiceSlot::MoveCameraRig); }

  /// The enabled virtual camera with the highest priority (latest enabled on a tie), or nullptr.
  VirtualCamera* liveCamera() const;
  /// Updates the live camera for deltaTime seconds (scaled) and poses the main camera from it.
  void update(float deltaTime);

  void afterOnAfterFrame() override;
  /// Called by virtual cameras as they are enabled and disabled.
  void cameraEnabled(VirtualCamera& v);
  void cameraDisabled(VirtualCamera& v);

 private:
  Engine* engine_;
  struct Entry {
    VirtualCamera* camera;
    uint64_t stamp;
  };
  std::vector<Entry> cameras_;
  uint64_t stamp_ = 0;
  Ref<VirtualCamera> lastLive_;
};

}  // namespace ra
