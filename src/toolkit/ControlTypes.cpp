/*
 * Describes the toolkit's control components to the data registry: each field goes in as a string
 * name and a member pointer, some with a numeric range or a predicate on top. registerControlTypes
 * is the one entry point; it fetches the shared Registry and hands it to five helpers, one for
 * each group of components. In each helper an enumeration is registered before the component that
 * has a field of that type. Scene files know the components by these strings, so a member can be
 * renamed freely in C++, while changing its string breaks data that uses it.
 */
#include "toolkit/ControlTypes.h"

#include "platform/camera/Camera.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "toolkit/MovementForwardModule.h"
#include "toolkit/MovementSettingsModule.h"
#include "toolkit/MovementSwerveForwardModule.h"
#include "toolkit/MovementSwerveModule.h"
#include "toolkit/PullLauncher.h"
#include "toolkit/Tesk_MouseDisplayer.h"
#include "toolkit/Tesk_PullControls.h"

namespace ra {

namespace {
void registerPullControls(Registry& r) {
  using P = Tesk_PullControls;
  // Two rules go beyond plain ranges. The range of LineDist starts at 0, and the added check
  // excludes 0 itself. The object check compares two fields, which no single field's range can do:
  // MinPull 50 with MaxPull 50 passes both ranges yet fails here, since the ratio would divide by
  // 0. PullLauncher divides by the same difference.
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
      .field("MinPull", &P::MinPull).range(0, 1e5)
      .field("MaxPull", &P::MaxPull).range(0, 1e5)
      .field("LineDist", &P::LineDist).range(0, 1e5).check([](float d) { return d > 0; }, "must be above 0")
      .field("ShakeIntensity", &P::ShakeIntensity).range(0, 1e4)
      .field("MirrorPosition", &P::MirrorPosition)
      .field("MirrorDistanceMultiplier", &P::MirrorDistanceMultiplier).range(-1000, 1000)
      .field("ReturnToCenter", &P::ReturnToCenter)
      .field("ScaleDown", &P::ScaleDown)
      .field("ScaleDownSpeed", &P::ScaleDownSpeed).range(0, 1000)
      .field("FromAnchoredPos", &P::FromAnchoredPos)
      .field("CurPullDir", &P::CurPullDir)
      .field("ArePullCtrlsEnabled", &P::ArePullCtrlsEnabled)
      .method("EnablePullCtrls", &P::EnablePullCtrls)
      // The strength ratio divides by MaxPull - MinPull.
      .checkObject([](const P& p) { return p.MaxPull > p.MinPull; }, "MaxPull must be greater than MinPull");
}

void registerLauncher(Registry& r) {
  // Only the public members are described; the armed flag, direction and strength of a pull in
  // progress stay private to the component. A negative Lift is allowed and tilts the throw
  // downward. MaxSpeed scales the whole launch: at 18, strength 0 throws at 4.5 and strength 1 at
  // 18.
  r.component<PullLauncher>("PullLauncher")
      .field("Pull", &PullLauncher::Pull)
      .field("Projectile", &PullLauncher::Projectile)
      .field("LaunchPoint", &PullLauncher::LaunchPoint)
      .field("MaxSpeed", &PullLauncher::MaxSpeed).range(0, 1000)
      .field("Lift", &PullLauncher::Lift).range(-10, 10)
      .field("Launched", &PullLauncher::Launched).range(0, 1e9);
}

void registerMovement(Registry& r) {
  using F = MovementForwardModule;
  r.component<F>("MovementForwardModule")
      .field("rigidBodyMovement", &F::rigidBodyMovement)
      .field("rb", &F::rb)
      .field("doMove", &F::doMove)
      .field("forwardSpeed", &F::forwardSpeed).range(-1000, 1000)
      .field("moveVelocity", &F::moveVelocity);
  using S = MovementSwerveModule;
  // Working state is registered beside the tuning values. Despite its name, zeroVector is not a
  // constant: the damped step keeps its velocity there. smoothFactor is multiplied by the physics
  // step before it is clamped to 1, so with a 0.02 second step, values above 50 change nothing.
  r.component<S>("MovementSwerveModule")
      .field("Delta", &S::Delta)
      .field("lastMouseDelta", &S::lastMouseDelta)
      .field("DesiredPos", &S::DesiredPos)
      .field("transformPos", &S::transformPos)
      .field("RelativeDesiredPos", &S::RelativeDesiredPos)
      .field("NewPos", &S::NewPos)
      .field("zeroVector", &S::zeroVector)
      .field("xMovement", &S::xMovement).range(-1e6, 1e6)
      .field("isMoving", &S::isMoving)
      .field("AllowMovement", &S::AllowMovement)
      .field("sidewaysSpeed", &S::sidewaysSpeed).range(-1000, 1000)
      .field("smoothFactor", &S::smoothFactor).range(0, 1000);
  using W = MovementSwerveForwardModule;
  // These strings pair with the cases of the switch in FixedForwardMovement. A new method needs an
  // entry here as well as a case there, or data can't select it by name.
  r.enumeration<W::MovementType>({{"MethA", W::MovementType::MethA},
                                  {"MethB", W::MovementType::MethB},
                                  {"MethC", W::MovementType::MethC},
                                  {"MethD", W::MovementType::MethD}});
  // forwardSpeed is the value to tune: onFrame copies it over m_fwdSpeed every frame, so an
  // m_fwdSpeed set from data lasts only until the end of the first onFrame. smoothFactor is used
  // here without the step length, unlike in MovementSwerveModule, so equal numbers behave
  // differently in the two.
  r.component<W>("MovementSwerveForwardModule")
      .field("rb", &W::rb)
      .field("MyMovementType", &W::MyMovementType)
      .field("Delta", &W::Delta)
      .field("lastMouseDelta", &W::lastMouseDelta)
      .field("DesiredPos", &W::DesiredPos)
      .field("transformPos", &W::transformPos)
      .field("RelativeDesiredPos", &W::RelativeDesiredPos)
      .field("zeroVector", &W::zeroVector)
      .field("xMovement", &W::xMovement).range(-1e6, 1e6)
      .field("isMoving", &W::isMoving)
      .field("isMovingForward", &W::isMovingForward)
      .field("forwardSpeed", &W::forwardSpeed).range(-1000, 1000)
      .field("sidewaysSpeed", &W::sidewaysSpeed).range(-1000, 1000)
      .field("smoothFactor", &W::smoothFactor).range(0, 1000)
      .field("SmoothDampSpeed", &W::SmoothDampSpeed).range(0, 1000)
      .field("JumpForce", &W::JumpForce)
      .field("m_fwdSpeed", &W::m_fwdSpeed).range(-1000, 1000)
      .method("ResetAll", &W::ResetAll)
      .method("Jump", &W::Jump);
}

void registerMovementSettings(Registry& r) {
  using M = MovementSettingsModule;
  r.enumeration<M::MovementSettings>(
      {{"Default", M::MovementSettings::Default}, {"BasicSwerve", M::MovementSettings::BasicSwerve}});
  // The b_ fields carry the same ranges as their active counterparts, so copying the preset can't
  // put an active value outside its limits. Change both ranges of a pair together.
  r.component<M>("MovementSettingsModule")
      .field("forwardSpeed", &M::forwardSpeed).range(-1000, 1000)
      .field("sidewaysSpeed", &M::sidewaysSpeed).range(-1000, 1000)
      .field("smoothFactor", &M::smoothFactor).range(0, 1000)
      .field("m_Boundary", &M::m_Boundary)
      .field("AutoMove", &M::AutoMove)
      .field("autoResetRotation", &M::autoResetRotation)
      .field("rotationFactor", &M::rotationFactor).range(-1000, 1000)
      .field("rotationLimits", &M::rotationLimits).range(-1000, 1000)
      .field("rotationSpeed", &M::rotationSpeed).range(-1000, 1000)
      .field("activeMovementSettings", &M::activeMovementSettings)
      .field("b_forwardSpeed", &M::b_forwardSpeed).range(-1000, 1000)
      .field("b_sidewaysSpeed", &M::b_sidewaysSpeed).range(-1000, 1000)
      .field("b_smoothFactor", &M::b_smoothFactor).range(0, 1000)
      .field("b_m_Boundary", &M::b_m_Boundary)
      .field("b_AutoMove", &M::b_AutoMove)
      .field("b_rotateMesh", &M::b_rotateMesh)
      .field("b_autoResetRotation", &M::b_autoResetRotation)
      .field("b_rotationFactor", &M::b_rotationFactor).range(-1000, 1000)
      .field("b_rotationLimits", &M::b_rotationLimits).range(-1000, 1000)
      .field("b_rotationSpeed", &M::b_rotationSpeed).range(-1000, 1000)
      .field("msfw", &M::msfw);
}

void registerPointerDisplay(Registry& r) {
  using D = Tesk_MouseDisplayer;
  r.enumeration<D::PointerDisplayControls>(
      {{"AutoEnableDisableOnMouse", D::PointerDisplayControls::AutoEnableDisableOnMouse},
       {"HoldSpaceToEnable", D::PointerDisplayControls::HoldSpaceToEnable},
       {"HoldSpaceToDisable", D::PointerDisplayControls::HoldSpaceToDisable}});
  // StopDisplay tests the X key itself, so calling it by name does nothing except in a frame where
  // X went down. clickTween is left out because onCreate builds it from CurrentPointer.
  r.component<D>("Tesk_MouseDisplayer")
      .field("AllowShowing", &D::AllowShowing)
      .field("DisplayControls", &D::DisplayControls)
      .field("pointerCanvas", &D::pointerCanvas)
      .field("CurrentPointer", &D::CurrentPointer)
      .method("StopDisplay", &D::StopDisplay);
  // Either reference may stay empty: onFrame tests each one before playing it.
  r.component<Tesk_Cpi_Settings>("Tesk_Cpi_Settings")
      .field("WinGameFB", &Tesk_Cpi_Settings::WinGameFB)
      .field("LoseGameFB", &Tesk_Cpi_Settings::LoseGameFB);
}
}  // namespace

void registerControlTypes() {
  static bool done = false;
  if (done) return;
  // Set before the helpers run, so a later call returns at the test above and no type is
  // registered a second time.
  done = true;
  Registry& r = Registry::instance();
  registerPullControls(r);
  registerLauncher(r);
  registerMovement(r);
  registerMovementSettings(r);
  registerPointerDisplay(r);
}

}  // namespace ra
