// Registration of the camera rigs with the data registry.
#pragma once

namespace ra {

/// Registers Tesk_CameraLock, Tesk_DynamicCamera and Tesk_AlwaysFacingCamera. Idempotent.
void registerCameraRigTypes();

}  // namespace ra
