// Drives the length of the rope of the RopeSettings on its node: by the keyboard (E lengthens, Q
// shortens), by a steady retraction, or by the rope's strain, which is measured each physics step
// and lengthens the rope in quarter-unit steps when it is stretched too far and shortens it when
// it is too slack. The rope's material is tinted from NormalColor toward StrainedColor.
#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeCursor.h"

namespace ra {

class RopeSettings;

class RopeBrain : public Component {
 public:
  Ref<RopeSettings> rs;
  Ref<Rope> rope;
  Ref<RopeCursor> cursor;
  float CursorMu = 0;
  float SourceMu = 0;
  bool Direction = true;
  /// Adapt the length to the strain each physics step.
  bool AutoExtendRope = false;
  /// Shorten continuously; wins over AutoExtendRope and suspends the strain measurement.
  bool AutoRetractRope = false;
  float LerpedStrain = 0;
  /// Current length / rest length - 1, measured each physics step.
  float Strain = 0;
  float MaxStrain = 0.2f;
  float MinStrain = 0.05f;
  Color NormalColor = Color::white();
  Color StrainedColor = Color::red();
  /// Overwritten every frame.
  Color CurrentColor = Color::white();
  /// Tinted each frame; the rope renderer's own instance when it draws with this material.
  MaterialRef RopeMaterial;

  void InitializeCursor();
  void HandStrainColor();
  void AutoChangelength();
  /// Waits for the next frame, then sets the length to the current length +/- 0.25.
  Sequence AlterLength(bool increase);
  /// Switches to retracting: AutoExtendRope off, AutoRetractRope on.
  void SuckRope();

  void onCreate() override;
  void onFirstFrame() override { InitializeCursor(); }
  void onFrame() override;
  void onPhysicsStep() override;

 private:
  /// Sets the rest length through the cursor while the rope reports a positive rest length.
  void changeBy(float delta);
};

}  // namespace ra
