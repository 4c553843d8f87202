#pragma once

namespace ra {

/// Registers the simple controllers and collision relays: Tesk_WASD_Controller,
/// TeskMovementDragger and Tesk_OtherCollisions.
void registerSimpleControllerTypes();

}  // namespace ra
