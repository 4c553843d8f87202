/*
 * The swerve module is looked up before the preset test, so msfw is filled under Default too,
 * where the active values stay as they were set; BasicSwerve overwrites them.
 */
#include "toolkit/MovementSettingsModule.h"

#include "platform/core/Node.h"
#include "toolkit/MovementSwerveForwardModule.h"

namespace ra {

void MovementSettingsModule::InitializeValue() {
  msfw = getComponent<MovementSwerveForwardModule>();
  if (activeMovementSettings != MovementSettings::BasicSwerve) return;
  forwardSpeed = b_forwardSpeed;
  sidewaysSpeed = b_sidewaysSpeed;
  smoothFactor = b_smoothFactor;
  m_Boundary = b_m_Boundary;
  AutoMove = b_AutoMove;
  autoResetRotation = b_autoResetRotation;
  rotationFactor = b_rotationFactor;
  rotationLimits = b_rotationLimits;
  rotationSpeed = b_rotationSpeed;
}

}  // namespace ra
