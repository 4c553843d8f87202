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
  r.component<P>("Tesk_PullControls")
      .field("RingsRect", &P::RingsRect)
      .describe("The rings that grow with the pull.")
      .field("FromKnobImgRect", &P::FromKnobImgRect)
      .describe("The fixed knob where every pull starts.")
      .field("ToKnobImgRect", &P::ToKnobImgRect)
      .describe("The knob under the finger.")
      .field("ConnectLR", &P::ConnectLR)
      .describe("The first line renderer on this node or below; found at creation.")
      .field("MainCamera", &P::MainCamera)
      .describe("The camera whose rays find the ground point under a touch.")
      .field("CanvasRect", &P::CanvasRect)
      .describe("The nearest canvas on this node or above; found at creation.")
      .field("PointerObject", &P::PointerObject)
      .describe("3D object that follows the finger's knob.")
      .field("FromPosObject", &P::FromPosObject)
      .describe("3D object that stands at the fixed knob.")
      .field("MirroredObject", &P::MirroredObject)
      .describe("3D object placed opposite the pointer object when MirrorPosition.")
      .field("IsValidPull", &P::IsValidPull)
      .describe("Readout: the current pull is at least MinPull long.")
      .field("MinPull", &P::MinPull)
      .describe("Shortest pull that counts (canvas units).")
      .range(0, 1e5)
      .field("MaxPull", &P::MaxPull)
      .describe("Longest pull (canvas units); a longer drag is kept at it and shakes.")
      .range(0, 1e5)
      .field("LineDist", &P::LineDist)
      .describe("Spacing of the line's points between the knobs (canvas units).")
      .range(0, 1e5)
      .check([](float d) { return d > 0; }, "must be above 0")
      .field("ShakeIntensity", &P::ShakeIntensity)
      .describe("Largest random offset of the shaking visuals at full pull (canvas units).")
      .range(0, 1e4)
      .field("MirrorPosition", &P::MirrorPosition)
      .describe("Place MirroredObject opposite the pointer object.")
      .field("MirrorDistanceMultiplier", &P::MirrorDistanceMultiplier)
      .describe("How far out MirroredObject stands, in pointer-to-knob distances.")
      .range(-1000, 1000)
      .field("ReturnToCenter", &P::ReturnToCenter)
      .describe("After a pull, the pointer object glides back to the fixed knob.")
      .field("ScaleDown", &P::ScaleDown)
      .describe("After a pull, the pointer object shrinks back to scale 1 at ScaleDownSpeed.")
      .field("ScaleDownSpeed", &P::ScaleDownSpeed)
      .describe("Rate per second at which the rings shrink back after a pull.")
      .range(0, 1000)
      .field("FromAnchoredPos", &P::FromAnchoredPos)
      .describe("The from-knob's anchored position at creation: the origin of every pull.")
      .field("CurPullDir", &P::CurPullDir)
      .describe("Unit direction of the latest pull longer than 1 canvas unit; zero before any.")
      .field("ArePullCtrlsEnabled", &P::ArePullCtrlsEnabled)
      .describe("Pulls are read; off, input is ignored.")
      .method("EnablePullCtrls", &P::EnablePullCtrls)
      // The strength ratio divides by MaxPull - MinPull.
      .checkObject([](const P& p) { return p.MaxPull > p.MinPull; }, "MaxPull must be greater than MinPull");
}

void registerLauncher(Registry& r) {
  r.component<PullLauncher>("PullLauncher")
      .field("Pull", &PullLauncher::Pull)
      .describe("The pull controls read.")
      .field("Projectile", &PullLauncher::Projectile)
      .describe("What is thrown: a template with a rigid body on its root.")
      .field("LaunchPoint", &PullLauncher::LaunchPoint)
      .describe("Where projectiles start.")
      .field("MaxSpeed", &PullLauncher::MaxSpeed)
      .describe(
          "Launch speed at full pull (world units per second); a pull at MinPull throws at a quarter of it.")
      .range(0, 1000)
      .field("Lift", &PullLauncher::Lift)
      .describe("Upward part of the launch direction before it is normalised.")
      .range(-10, 10)
      .field("Launched", &PullLauncher::Launched)
      .describe("Projectiles launched so far.")
      .range(0, 1e9);
}

void registerMovement(Registry& r) {
  using F = MovementForwardModule;
  r.component<F>("MovementForwardModule")
      .field("rigidBodyMovement", &F::rigidBodyMovement)
      .describe("Move through rb (a kinematic move) instead of the transform.")
      .field("rb", &F::rb)
      .describe("The body moved when rigidBodyMovement.")
      .field("doMove", &F::doMove)
      .describe("The node moves forward; off, it stands.")
      .field("forwardSpeed", &F::forwardSpeed)
      .describe("World units per second of physics step time.")
      .range(-1000, 1000)
      .field("moveVelocity", &F::moveVelocity)
      .describe("(0, 0, forwardSpeed) while moving, zero otherwise.");
  using S = MovementSwerveModule;
  r.component<S>("MovementSwerveModule")
      .field("Delta", &S::Delta)
      .describe("Readout: the pointer's movement since the last frame (pixels).")
      .field("lastMouseDelta", &S::lastMouseDelta)
      .describe("The pointer position at the press and at the end of every frame.")
      .field("DesiredPos", &S::DesiredPos)
      .describe("Readout: the frame's sideways offset (world units).")
      .field("transformPos", &S::transformPos)
      .describe("Readout: the node's position when the frame's target was set.")
      .field("RelativeDesiredPos", &S::RelativeDesiredPos)
      .describe("Readout: transformPos + DesiredPos, the target.")
      .field("NewPos", &S::NewPos)
      .describe("Readout: the blended position before the damped step.")
      .field("zeroVector", &S::zeroVector)
      .describe("Velocity state of the damped step.")
      .field("xMovement", &S::xMovement)
      .describe("Readout: the frame's sideways movement (world units).")
      .range(-1e6, 1e6)
      .field("isMoving", &S::isMoving)
      .describe("Readout: the pointer is held and the module moves.")
      .field("AllowMovement", &S::AllowMovement)
      .describe("While false the module neither moves nor reacts to the pointer.")
      .field("sidewaysSpeed", &S::sidewaysSpeed)
      .describe("World units per pixel of pointer movement.")
      .range(-1000, 1000)
      .field("smoothFactor", &S::smoothFactor)
      .describe("Rate (per second) of the blend toward the sideways target.")
      .range(0, 1000);
  using W = MovementSwerveForwardModule;
  r.enumeration<W::MovementType>({{"MethA", W::MovementType::MethA},
                                  {"MethB", W::MovementType::MethB},
                                  {"MethC", W::MovementType::MethC},
                                  {"MethD", W::MovementType::MethD}});
  r.component<W>("MovementSwerveForwardModule")
      .field("rb", &W::rb)
      .describe("The runner's body.")
      .field("MyMovementType", &W::MyMovementType)
      .describe("How each physics step reaches the target (MethA to MethD).")
      .field("Delta", &W::Delta)
      .describe("Readout: the pointer's movement since the last frame (pixels).")
      .field("lastMouseDelta", &W::lastMouseDelta)
      .describe("The pointer position at the press and at the end of every frame.")
      .field("DesiredPos", &W::DesiredPos)
      .describe("The frame's offset (xMovement, 0, m_fwdSpeed).")
      .field("transformPos", &W::transformPos)
      .describe("Readout: the node's position when the frame's target was set.")
      .field("RelativeDesiredPos", &W::RelativeDesiredPos)
      .describe("transformPos + DesiredPos.")
      .field("zeroVector", &W::zeroVector)
      .describe("Velocity state of the damped step (MethB).")
      .field("xMovement", &W::xMovement)
      .describe("Readout: the frame's sideways movement (world units).")
      .range(-1e6, 1e6)
      .field("isMoving", &W::isMoving)
      .describe("Set by the first press; nothing clears it.")
      .field("isMovingForward", &W::isMovingForward)
      .describe("True while W is held, for other components to read.")
      .field("forwardSpeed", &W::forwardSpeed)
      .describe("Forward offset of each frame's target (world units).")
      .range(-1000, 1000)
      .field("sidewaysSpeed", &W::sidewaysSpeed)
      .describe("Sideways world units per pixel of pointer movement.")
      .range(-1000, 1000)
      .field("smoothFactor", &W::smoothFactor)
      .describe("Blend fraction per step (MethC) or largest step in world units (MethD).")
      .range(0, 1000)
      .field("SmoothDampSpeed", &W::SmoothDampSpeed)
      .describe("Smoothing time of the damped step (MethB), in physics steps.")
      .range(0, 1000)
      .field("JumpForce", &W::JumpForce)
      .describe("Velocity change of a jump (mass ignored).")
      .field("m_fwdSpeed", &W::m_fwdSpeed)
      .describe("The forward part in use; copied from forwardSpeed at the end of each frame's input.")
      .range(-1000, 1000)
      .method("ResetAll", &W::ResetAll)
      .method("Jump", &W::Jump);
}

void registerMovementSettings(Registry& r) {
  using M = MovementSettingsModule;
  r.enumeration<M::MovementSettings>(
      {{"Default", M::MovementSettings::Default}, {"BasicSwerve", M::MovementSettings::BasicSwerve}});
  r.component<M>("MovementSettingsModule")
      .field("forwardSpeed", &M::forwardSpeed)
      .describe("Runner tuning for other components to read: forward speed.")
      .range(-1000, 1000)
      .field("sidewaysSpeed", &M::sidewaysSpeed)
      .describe("Runner tuning for other components to read: sideways speed per pixel of pointer movement.")
      .range(-1000, 1000)
      .field("smoothFactor", &M::smoothFactor)
      .describe("Runner tuning for other components to read: smoothing of the sideways move.")
      .range(0, 1000)
      .field("m_Boundary", &M::m_Boundary)
      .describe("Runner tuning for other components to read: (min, max) sideways position (world units).")
      .field("AutoMove", &M::AutoMove)
      .describe("Runner tuning for other components to read: move forward without input.")
      .field("autoResetRotation", &M::autoResetRotation)
      .describe("Runner tuning for other components to read: turn back to straight when the swerve stops.")
      .field("rotationFactor", &M::rotationFactor)
      .describe("Runner tuning for other components to read: how far a swerve turns the runner.")
      .range(-1000, 1000)
      .field("rotationLimits", &M::rotationLimits)
      .describe("Runner tuning for other components to read: largest turn (degrees).")
      .range(-1000, 1000)
      .field("rotationSpeed", &M::rotationSpeed)
      .describe("Runner tuning for other components to read: rate of the turn.")
      .range(-1000, 1000)
      .field("activeMovementSettings", &M::activeMovementSettings)
      .describe("The preset copied into the active tuning at creation (Default keeps it).")
      .field("b_forwardSpeed", &M::b_forwardSpeed)
      .describe("BasicSwerve preset: forwardSpeed.")
      .range(-1000, 1000)
      .field("b_sidewaysSpeed", &M::b_sidewaysSpeed)
      .describe("BasicSwerve preset: sidewaysSpeed.")
      .range(-1000, 1000)
      .field("b_smoothFactor", &M::b_smoothFactor)
      .describe("BasicSwerve preset: smoothFactor.")
      .range(0, 1000)
      .field("b_m_Boundary", &M::b_m_Boundary)
      .describe("BasicSwerve preset: m_Boundary.")
      .field("b_AutoMove", &M::b_AutoMove)
      .describe("BasicSwerve preset: AutoMove.")
      .field("b_rotateMesh", &M::b_rotateMesh)
      .describe("BasicSwerve preset: turn the mesh with the swerve; it has no active counterpart.")
      .field("b_autoResetRotation", &M::b_autoResetRotation)
      .describe("BasicSwerve preset: autoResetRotation.")
      .field("b_rotationFactor", &M::b_rotationFactor)
      .describe("BasicSwerve preset: rotationFactor.")
      .range(-1000, 1000)
      .field("b_rotationLimits", &M::b_rotationLimits)
      .describe("BasicSwerve preset: rotationLimits.")
      .range(-1000, 1000)
      .field("b_rotationSpeed", &M::b_rotationSpeed)
      .describe("BasicSwerve preset: rotationSpeed.")
      .range(-1000, 1000)
      .field("msfw", &M::msfw)
      .describe("The runner's movement module, for components that want both.");
}

void registerPointerDisplay(Registry& r) {
  using D = Tesk_MouseDisplayer;
  r.enumeration<D::PointerDisplayControls>(
      {{"AutoEnableDisableOnMouse", D::PointerDisplayControls::AutoEnableDisableOnMouse},
       {"HoldSpaceToEnable", D::PointerDisplayControls::HoldSpaceToEnable},
       {"HoldSpaceToDisable", D::PointerDisplayControls::HoldSpaceToDisable}});
  r.component<D>("Tesk_MouseDisplayer")
      .field("AllowShowing", &D::AllowShowing)
      .describe("Master switch; X clears it and nothing sets it again in the scene.")
      .field("DisplayControls", &D::DisplayControls)
      .describe(
          "When the pointer image shows: while the mouse button is down, while space is held, or unless "
          "space is held.")
      .field("pointerCanvas", &D::pointerCanvas)
      .describe("The canvas the pointer image is drawn on.")
      .field("CurrentPointer", &D::CurrentPointer)
      .describe("The pointer image, moved under the pointer.")
      .method("StopDisplay", &D::StopDisplay);
  r.component<Tesk_Cpi_Settings>("Tesk_Cpi_Settings")
      .field("WinGameFB", &Tesk_Cpi_Settings::WinGameFB)
      .describe("Played on key 1.")
      .field("LoseGameFB", &Tesk_Cpi_Settings::LoseGameFB)
      .describe("Played on key 2.");
}
}  // namespace

void registerControlTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerPullControls(r);
  registerLauncher(r);
  registerMovement(r);
  registerMovementSettings(r);
  registerPointerDisplay(r);
}

}  // namespace ra
