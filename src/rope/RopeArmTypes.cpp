#include "rope/RopeArmTypes.h"

#include "enemies/EnemyBrain.h"
#include "enemies/Tesk_FaceController.h"
#include "platform/anim/Animator.h"
#include "platform/data/FieldRefCodecs.h"
#include "platform/data/LayerMask.h"
#include "platform/data/Registry.h"
#include "platform/data/TypeBuilder.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/SoundFeedback.h"
#include "platform/ragdoll/FullBodyIk.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeBlueprint.h"
#include "platform/ropesim/RopeCursor.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeSolver.h"
#include "rope/ArmSounds.h"
#include "rope/Draggable.h"
#include "rope/PlayerDragger.h"
#include "rope/Player_DragPointHandler.h"
#include "rope/Player_Effects.h"
#include "rope/RopeHandLogic.h"
#include "rope/RopeHandSettings.h"
#include "rope/TutorialFinger.h"

namespace ra {

namespace {
void registerRopeHandLogic(Registry& r) {
  using T = RopeHandLogic;
  r.component<T>("RopeHandLogic")
      .field("rope", &T::rope)
      .field("blueprint", &T::blueprint)
      .field("solver", &T::solver)
      .field("cursor", &T::cursor)
      .field("rhs", &T::rhs)
      .field("p_dragger", &T::p_dragger)
      .field("p_dph", &T::p_dph)
      .field("ropeRend", &T::ropeRend)
      .field("Shoulder", &T::Shoulder)
      .field("Hand", &T::Hand)
      .field("StaticShoulder", &T::StaticShoulder)
      .field("StaticHand", &T::StaticHand)
      .field("attachment1", &T::attachment1)
      .field("rope_thickness", &T::rope_thickness)
      .field("rope_RetreatThickness", &T::rope_RetreatThickness)
      .field("MinRhLength", &T::MinRhLength)
      .field("MaxRhLengthAdd", &T::MaxRhLengthAdd)
      .field("LengthChangeSpeed", &T::LengthChangeSpeed)
      .field("currentRHLength", &T::currentRHLength)
      .field("isInitialized", &T::isInitialized)
      .field("hasDetected", &T::hasDetected)
      .field("DetectedDraggable", &T::DetectedDraggable)
      .field("DetectedEnemy", &T::DetectedEnemy)
      .field("canDragObject", &T::canDragObject)
      .field("oldPos", &T::oldPos)
      .field("Debug_HandObj", &T::Debug_HandObj)
      .method("Init", &T::Init)
      .method("UninitializeRHL", &T::UninitializeRHL)
      .method("ChangeRopeThickness", &T::ChangeRopeThickness)
      .method("ChangeCursorSize", &T::ChangeCursorSize);
}

void registerRopeHandSettings(Registry& r) {
  r.component<RopeHandSettings>("RopeHandSettings")
      .field("solver", &RopeHandSettings::solver)
      .field("rope", &RopeHandSettings::rope)
      .field("rhl", &RopeHandSettings::rhl);
}

void registerDragPoint(Registry& r) {
  using T = Player_DragPointHandler;
  r.component<T>("Player_DragPointHandler")
      .field("rope", &T::rope)
      .field("shoulderRaycatPos", &T::shoulderRaycatPos)
      .field("returnPos", &T::returnPos)
      .field("DragPoint", &T::DragPoint)
      .field("retractSpeed", &T::retractSpeed)
      .field("launchSpeed", &T::launchSpeed)
      .field("blockingLayer", &T::blockingLayer)
      .field("solidLayers", &T::solidLayers)
      .field("DP_desiredPos", &T::DP_desiredPos)
      .field("dirToDP", &T::dirToDP)
      .field("distToDP", &T::distToDP)
      .field("MousePosWasObstructed", &T::MousePosWasObstructed)
      .field("MousePosCurrentlyObstructed", &T::MousePosCurrentlyObstructed)
      .field("MouseCleared", &T::MouseCleared)
      .field("showTracerPath", &T::showTracerPath)
      .field("gizPrefab", &T::gizPrefab)
      .field("isInitialized", &T::isInitialized)
      .field("TraceBackPointsVectors", &T::TraceBackPointsVectors)
      .method("MoveToMouse", &T::MoveToMouse)
      .method("TracePathBackToHand", &T::TracePathBackToHand)
      .method("TraceStuff", &T::TraceStuff)
      .method("TraceBackPath", &T::TraceBackPath);
}

void registerPlayerEffects(Registry& r) {
  using T = Player_Effects;
  r.component<T>("Player_Effects")
      .field("rhl", &T::rhl)
      .field("rope", &T::rope)
      .field("faceController", &T::faceController)
      .field("FaceMesh", &T::FaceMesh)
      .field("Anim", &T::Anim)
      .field("baseLength", &T::baseLength)
      .field("currentRopeLength", &T::currentRopeLength)
      .field("LerpedStrain", &T::LerpedStrain)
      .field("Strain", &T::Strain)
      .field("redStrain", &T::redStrain)
      .field("PullCurve", &T::PullCurve)
      .field("NormalColor", &T::NormalColor)
      .field("StrainedColor", &T::StrainedColor)
      .field("CurrentColor", &T::CurrentColor)
      .field("ropeHolder", &T::ropeHolder)
      .field("NormalHandHolder", &T::NormalHandHolder)
      .field("solver", &T::solver)
      .field("fbik", &T::fbik)
      .method("HandStrainColor", &T::HandStrainColor)
      .method("ChangeExpression", &T::ChangeExpression)
      .method("HandleAnims", &T::HandleAnims)
      .method("DisableRopeHand", &T::DisableRopeHand);
}
void registerArmSounds(Registry& r) {
  using T = ArmSounds;
  r.component<T>("ArmSounds")
      .field("rhl", &T::rhl)
      .field("effects", &T::effects)
      .field("GrabFB", &T::GrabFB)
      .field("ReleaseFB", &T::ReleaseFB)
      .field("WhooshMinStretch", &T::WhooshMinStretch)
      .range(0, 100)
      .field("StretchClip", &T::StretchClip)
      .check([](const std::string& c) { return c.empty() ? Result<void>() : soundClipReadable(c); },
             "must be empty or name a PCM WAV file under the asset folder (sounds/...)")
      .field("StretchVolume", &T::StretchVolume)
      .range(0, 4)
      .field("StretchMinPitch", &T::StretchMinPitch)
      .range(0.1, 4)
      .field("StretchMaxPitch", &T::StretchMaxPitch)
      .range(0.1, 4);
}
void registerTutorialFinger(Registry& r) {
  using T = TutorialFinger;
  r.component<T>("TutorialFinger")
      .field("Target", &T::Target)
      .field("TargetOffset", &T::TargetOffset)
      .range(-100, 100)
      .field("PressRing", &T::PressRing)
      .field("LoopSeconds", &T::LoopSeconds)
      .range(0.5, 30)
      .field("Swing", &T::Swing)
      .range(-4000, 4000)
      .field("Approach", &T::Approach)
      .range(-4000, 4000);
}


}  // namespace

void registerRopeArmTypes() {
  static bool done = false;
  if (done) return;
  done = true;
  Registry& r = Registry::instance();
  registerRopeHandLogic(r);
  registerRopeHandSettings(r);
  registerDragPoint(r);
  registerPlayerEffects(r);
  registerArmSounds(r);
  registerTutorialFinger(r);
}

}  // namespace ra
