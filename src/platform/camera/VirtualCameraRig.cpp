/*
 * Keeps a list of enabled virtual cameras, picks the live one afresh on each update, runs its
 * pipeline and copies the final pose, corrections included, to the main camera.
 */
#include "platform/camera/VirtualCameraRig.h"

#include "platform/camera/Camera.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"

namespace ra {

VirtualCamera* VirtualCameraRig::liveCamera() const {
  const Entry* best = nullptr;
  // Stamps only grow, so of two cameras at priority 10 with stamps 3 and 5, the second wins.
  for (const Entry& e : cameras_)
    if (!best || e.camera->Priority > best->camera->Priority ||
        (e.camera->Priority == best->camera->Priority && e.stamp > best->stamp))
      best = &e;
  return best ? best->camera : nullptr;
}

void VirtualCameraRig::cameraEnabled(VirtualCamera& v) {
  // Removing any old entry first prevents duplicates and gives the camera a fresh stamp.
  cameraDisabled(v);
  cameras_.push_back({&v, ++stamp_});
}

void VirtualCameraRig::cameraDisabled(VirtualCamera& v) {
  std::erase_if(cameras_, [&](const Entry& e) { return e.camera == &v; });
}

void VirtualCameraRig::update(float deltaTime) {
  VirtualCamera* live = liveCamera();
  if (!live) {
    // Forgetting the last camera makes the next one to go live snap, even if it is the same one.
    lastLive_.reset();
    return;
  }
  // A camera that has just gone live starts where its body puts it, not lagging from elsewhere.
  live->updateCameraState(lastLive_ == live ? deltaTime : -1);
  lastLive_ = live;
  Camera* cam = Camera::main(*engine_);
  if (!cam) return;
  const CameraState& s = live->state();
  cam->node().setPositionAndRotation(s.finalPosition(), s.finalOrientation());
  cam->fieldOfView = s.fieldOfView;
}

void VirtualCameraRig::afterOnAfterFrame() { update(engine_->time().deltaTime); }

}  // namespace ra
