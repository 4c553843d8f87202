// The character's visible reactions to its rope arm: rope and face tinted from a normal toward a
// strained colour by how far the arm is stretched, a cranky face beyond a threshold, animator
// triggers on press and release, and the switch to an ordinary hand and a celebration at the end.
// The per-frame work goes on after the level end: only the arm stops.
#pragma once
#include "enemies/RopeHandStopper.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace ra {

class Animator;
class FullBodyIk;
class MeshRenderer;
class Node;
class Rope;
class RopeHandLogic;
class RopeSolver;
class Tesk_FaceController;

class Player_Effects : public RopeHandStopper {
 public:
  /// The rope hand controller on this node; found when created.
  Ref<RopeHandLogic> rhl;
  /// The arm's rope: its current length is measured and the renderer on its node tinted.
  Ref<Rope> rope;
  Ref<Tesk_FaceController> faceController;
  /// The face's renderer, tinted like the rope.
  Ref<MeshRenderer> FaceMesh;
  Ref<Animator> Anim;
  /// Rope length (world units) that counts as strain 1; must be positive.
  float baseLength = 5;
  /// The rope's current length plus 0.01 (world units), this frame.
  float currentRopeLength = 0;
  /// PullCurve at Strain, unclamped, this frame.
  float LerpedStrain = 0;
  /// currentRopeLength / baseLength, this frame.
  float Strain = 0;
  /// LerpedStrain above which (strictly) the face is cranky.
  float redStrain = 0.5f;
  /// Maps Strain to LerpedStrain.
  Curve PullCurve = Curve::linear01();
  Color NormalColor = Color::white();
  Color StrainedColor = Color::red();
  /// The colour applied this frame.
  Color CurrentColor;
  /// The rope renderer's own material instance; taken when created.
  MaterialRef RopeMaterial;
  /// The face renderer's own material instance; taken when created.
  MaterialRef FaceMaterial;
  /// Carries the rope arm; deactivated at the level end.
  Ref<Node> ropeHolder;
  /// Carries the ordinary hand; activated at the level end.
  Ref<Node> NormalHandHolder;
  Ref<RopeSolver> solver;
  /// Bends the character's arm toward the rope; disabled at the level end.
  Ref<FullBodyIk> fbik;

  /// Measures the strain and writes the tint into rope and face materials.
  void HandStrainColor();
  /// Cranky above redStrain, Normal otherwise; Normal while celebrating (the arm is gone).
  void ChangeExpression();
  /// "Idle" on a press, then "Spread" on a release of the primary pointer.
  void HandleAnims();
  /// Stops the rope arm, shows the ordinary hand and fires "Celebrate".
  void DisableRopeHand() override;

  void onCreate() override;
  void onFrame() override;

 private:
  bool celebrating_ = false;
};

}  // namespace ra
