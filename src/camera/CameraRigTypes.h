// Registration of the camera rigs with the data registry.
#pragma once

namespace ra {

/// Registers Tesk_CameraLock, Tesk_DynamicCamera, Tesk_AlwaysFacingCamera and ReachCameraDriver.
/// Idempotent.
void registerCameraRigTypes();

}  // namespace ra
