/*
 * Measures the rope's length each frame, turns it into a strain and lets that value drive both the
 * tint of rope and face and the expression. The tint step runs first because the expression reads
 * the LerpedStrain it leaves behind. Pointer presses and releases fire animator triggers
 * regardless of strain. DisableRopeHand ends the arm for good: nothing here clears celebrating_
 * again.
 */
#include "rope/Player_Effects.h"

#include <algorithm>

#include "enemies/Tesk_FaceController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/ragdoll/FullBodyIk.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeSolver.h"
#include "rope/RopeHandLogic.h"

namespace ra {

void Player_Effects::onCreate() {
  rhl = getComponent<RopeHandLogic>();
  // Own instances, taken once: tinting them must not recolour other ropes or faces sharing the
  // material.
  if (rope)
    if (auto* mr = rope->node().getComponent<MeshRenderer>()) RopeMaterial = mr->materialInstance();
  if (FaceMesh) FaceMaterial = FaceMesh->materialInstance();
}

void Player_Effects::onFrame() {
  HandStrainColor();
  ChangeExpression();
  HandleAnims();
}

void Player_Effects::HandStrainColor() {
  currentRopeLength = (rope ? rope->currentLength() : 0.0f) + 0.01f;
  // With the default baseLength of 5, a 4.99 unit rope gives 5 / 5 = 1, and no rope gives 0.01 / 5
  // = 0.002.
  Strain = currentRopeLength / baseLength;
  LerpedStrain = PullCurve.evaluate(Strain);
  // Only the blend is clamped: a LerpedStrain of 1.4 tints fully, while ChangeExpression still
  // compares 1.4 with redStrain.
  float t = std::clamp(LerpedStrain, 0.0f, 1.0f);
  CurrentColor = NormalColor + (StrainedColor - NormalColor) * t;
  if (RopeMaterial) RopeMaterial->setColor(Material::kBaseColor, CurrentColor);
  if (FaceMaterial) FaceMaterial->setColor(Material::kBaseColor, CurrentColor);
}

void Player_Effects::ChangeExpression() {
  if (!faceController) return;
  // The strain of a switched-off arm is frozen at its last value; the celebrating face is relaxed.
  bool cranky = !celebrating_ && LerpedStrain > redStrain;
  faceController->SetState(cranky ? FaceExpressions::Cranky : FaceExpressions::Normal);
}

void Player_Effects::HandleAnims() {
  const Input& in = engine().subsystem<InputSystem>().input();
  if (!Anim) return;
  if (in.pointerDown()) Anim->setTrigger("Idle");
  if (in.pointerUp()) Anim->setTrigger("Spread");
}

void Player_Effects::DisableRopeHand() {
  celebrating_ = true;
  // Lets go of a held object before the solver and the arm's node are switched off.
  if (rhl) rhl->UninitializeRHL();
  if (fbik) fbik->setEnabled(false);
  if (solver) solver->setEnabled(false);
  if (ropeHolder) ropeHolder->setActive(false);
  if (NormalHandHolder) NormalHandHolder->setActive(true);
  if (Anim) Anim->setTrigger("Celebrate");
}

}  // namespace ra
