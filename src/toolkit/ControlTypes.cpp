#include "toolkit/ControlTypes.h"

#include "platform/camera/Camera.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/Registry.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "toolkit/MovementForwardModule.h"
#include "toolkit/MovementSettingsModule.h"
#include "toolkit/MovementSwerveForwardModule.h"
#include "toolkit/MovementSwerveModule.h"
#include "toolkit/Tesk_MouseDisplayer.h"
#include "toolkit/Tesk_PullControls.h"

namespace ra {

namespace {
void registerPullControls(Registry& r) {
  using P = Tesk_PullControls;
  r.component<P>("Tesk_PullControls")
      .field("RingsRect", &P::RingsRect)
      .field("FromKnobImgRect", &P::FromKnobImgRect)
      .field("ToKnobImgRect", &P::ToKnobImgRect)
      .field("ConnectLR", &P::ConnectLR)
      .field("MainCamera", &P::MainCamera)
      .field("CanvasRect", &P::CanvasRect)
      .field("PointerObject", &P::PointerObject)
      .field("FromPosObject", &P::FromPosObject)
      .field("MirroredObject", &P::MirroredObject)
      .field("IsValidPull", &P::IsValidPull)
      .field("MinPull", &P::MinPull)
      .field("MaxPull", &P::MaxPull)
      .field("LineDist", &P::LineDist)
      .field("ShakeIntensity", &P::ShakeIntensity)
      .field("MirrorPosition", &P::MirrorPosition)
      .field("MirrorDistanceMultiplier", &P::MirrorDistanceMultiplier)
      .field("ReturnToCenter", &P::ReturnToCenter)
      .field("ScaleDown", &P::ScaleDown)
      .field("ScaleDownSpeed", &P::ScaleDownSpeed)
      .field("FromAnchoredPos", &P::FromAnchoredPos)
      .field("CurPullDir", &P::CurPullDir)
      .field("ArePullCtrlsEnabled", &P::ArePullCtrlsEnabled)
      .method("EnablePullCtrls", &P::EnablePullCtrls);
}

void registerMovement(Registry& r) {
  using F = MovementForwardModule;
  r.component<F>("MovementForwardModule")
      .field("rigidBodyMovement", &F::rigidBodyMovement)
      .field("rb", &F::rb)
      .field("doMove", &F::doMove)
      .field("forwardSpeed", &F::forwardSpeed)
      .field("moveVelocity", &F::moveVelocity);
  using S = MovementSwerveModule;
  r.component<S>("MovementSwerveModule")
      .field("Delta", &S::Delta)
      .field("lastMouseDelta", &S::lastMouseDelta)
      .field("DesiredPos", &S::DesiredPos)
      .field("transformPos", &S::transformPos)
      .field("RelativeDesiredPos", &S::RelativeDesiredPos)
      .field("NewPos", &S::NewPos)
      .field("zeroVector", &S::zeroVector)
      .field("xMovement", &S::xMovement)
      .field("isMoving", &S::isMoving)
      .field("AllowMovement", &S::AllowMovement)
      .field("sidewaysSpeed", &S::sidewaysSpeed)
      .field("smoothFactor", &S::smoothFactor);
  using W = MovementSwerveForwardModule;
  r.enumeration<W::MovementType>({{"MethA", W::MovementType::MethA},
                                  {"MethB", W::MovementType::MethB},
                                  {"MethC", W::MovementType::MethC},
                                  {"MethD", W::MovementType::MethD}});
  r.component<W>("MovementSwerveForwardModule")
      .field("rb", &W::rb)
      .field("MyMovementType", &W::MyMovementType)
      .field("Delta", &W::Delta)
      .field("lastMouseDelta", &W::lastMouseDelta)
      .field("DesiredPos", &W::DesiredPos)
      .field("transformPos", &W::transformPos)
      .field("RelativeDesiredPos", &W::RelativeDesiredPos)
      .field("zeroVector", &W::zeroVector)
      .field("xMovement", &W::xMovement)
      .field("isMoving", &W::isMoving)
      .field("isMovingForward", &W::isMovingForward)
      .field("forwardSpeed", &W::forwardSpeed)
      .field("sidewaysSpeed", &W::sidewaysSpeed)
      .field("smoothFactor", &W::smoothFactor)
      .field("SmoothDampSpeed", &W::SmoothDampSpeed)
      .field("JumpForce", &W::JumpForce)
      .field("m_fwdSpeed", &W::m_fwdSpeed)
      .method("ResetAll", &W::ResetAll)
      .method("Jump", &W::Jump);
}

void registerMovementSettings(Registry& r) {
  using M = MovementSettingsModule;
  r.enumeration<M::MovementSettings>(
      {{"Default", M::MovementSettings::Default}, {"BasicSwerve", M::MovementSettings::BasicSwerve}});
  r.component<M>("MovementSettingsModule")
      .field("forwardSpeed", &M::forwardSpeed)
      .field("sidewaysSpeed", &M::sidewaysSpeed)
      .field("smoothFactor", &M::smoothFactor)
      .field("m_Boundary", &M::m_Boundary)
      .field("AutoMove", &M::AutoMove)
      .field("autoResetRotation", &M::autoResetRotation)
      .field("rotationFactor", &M::rotationFactor)
      .field("rotationLimits", &M::rotationLimits)
      .field("rotationSpeed", &M::rotationSpeed)
      .field("activeMovementSettings", &M::activeMovementSettings)
      .field("b_forwardSpeed", &M::b_forwardSpeed)
      .field("b_sidewaysSpeed", &M::b_sidewaysSpeed)
      .field("b_smoothFactor", &M::b_smoothFactor)
      .field("b_m_Boundary", &M::b_m_Boundary)
      .field("b_AutoMove", &M::b_AutoMove)
      .field("b_rotateMesh", &M::b_rotateMesh)
      .field("b_autoResetRotation", &M::b_autoResetRotation)
      .field("b_rotationFactor", &M::b_rotationFactor)
      .field("b_rotationLimits", &M::b_rotationLimits)
      .field("b_rotationSpeed", &M::b_rotationSpeed)
      .field("msfw", &M::msfw);
}

void registerPointerDisplay(Registry& r) {
  using D = Tesk_MouseDisplayer;
  r.enumeration<D::PointerDisplayControls>(
      {{"AutoEnableDisableOnMouse", D::PointerDisplayControls::AutoEnableDisableOnMouse},
       {"HoldSpaceToEnable", D::PointerDisplayControls::HoldSpaceToEnable},
       {"HoldSpaceToDisable", D::PointerDisplayControls::HoldSpaceToDisable}});
  r.component<D>("Tesk_MouseDisplayer")
      .field("AllowShowing", &D::AllowShowing)
      .field("DisplayControls", &D::DisplayControls)
      .field("pointerCanvas", &D::pointerCanvas)
      .field("CurrentPointer", &D::CurrentPointer)
      .method("StopDisplay", &D::StopDisplay);
  r.component<Tesk_Cpi_Settings>("Tesk_Cpi_Settings")
      .field("WinGameFB", &Tesk_Cpi_Settings::WinGameFB)
      .field("LoseGameFB", &Tesk_Cpi_Settings::LoseGameFB);
}
}  // namespace

void registerToolkitControlTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerPullControls(r);
  registerMovement(r);
  registerMovementSettings(r);
  registerPointerDisplay(r);
}

}  // namespace ra
