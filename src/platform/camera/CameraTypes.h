// Registry entries of the camera types: cameras, virtual cameras and their settings.
#pragma once

namespace ra {

/// Registers Camera, VirtualCamera, VirtualCameraExtension and their settings structs and enums.
void registerCameraTypes();

}  // namespace ra
