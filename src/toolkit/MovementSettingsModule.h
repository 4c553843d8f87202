// Tuning values for a runner with a preset: BasicSwerve copies its b_ values into the active ones
// when the component is created. It writes nothing into the movement modules, which keep their
// own tuning; msfw is the runner's module for components that want both.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class MovementSwerveForwardModule;

class MovementSettingsModule : public Component {
 public:
  enum class MovementSettings { Default = 0, BasicSwerve = 1 };

  float forwardSpeed = 1;
  float sidewaysSpeed = 0.15f;
  float smoothFactor = 0.1f;
  Vector2 m_Boundary{-2, 2};
  bool AutoMove = false;
  bool autoResetRotation = false;
  float rotationFactor = 10;
  float rotationLimits = 15;
  float rotationSpeed = 10;
  MovementSettings activeMovementSettings = MovementSettings::Default;
  // The BasicSwerve preset.
  float b_forwardSpeed = 1;
  float b_sidewaysSpeed = 0.15f;
  float b_smoothFactor = 0.1f;
  Vector2 b_m_Boundary{-2, 2};
  bool b_AutoMove = false;
  /// No active counterpart.
  bool b_rotateMesh = false;
  bool b_autoResetRotation = false;
  float b_rotationFactor = 10;
  float b_rotationLimits = 15;
  float b_rotationSpeed = 10;
  Ref<MovementSwerveForwardModule> msfw;

  void InitializeValue();

  void onCreate() override { InitializeValue(); }
};

}  // namespace ra
