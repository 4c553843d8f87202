/*
 * Binds members of the rope arm's components to string names in the data registry, so that data
 * can set fields and call methods by name. registerRopeArmTypes is the one entry point: it fetches
 * the shared Registry and hands it to one helper per component type, ArmSounds and TutorialFinger
 * included. Each helper is a single builder chain in which describe, range and check qualify the
 * field named just before them, so their place in the chain matters. The strings are the names
 * scene files use, so renaming a C++ member must leave its string alone. Nothing here creates a
 * component or runs arm logic.
 */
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
// Mixes values the arm reads as settings with state it writes itself. InitializeCo overwrites
// blueprint, rope, solver and cursor, and onFrame refreshes currentRHLength, so a value given to
// one of these from data does not outlast a build. The bookkeeping of a touch (touching_, held_,
// catchOffset_, gripOffset_) is not registered.
void registerRopeHandLogic(Registry& r) {
  using T = RopeHandLogic;
  // MinRhLength and MaxRhLengthAdd are the two ends of a clamp in ChangeCursorLengthCo, so
  // MaxRhLengthAdd must not be negative. With 2 and 5, a press heads for 7 and a release for 2.
  // LengthChangeSpeed times the frame time, limited to 0..1, is the share covered per frame: speed
  // 5 at 0.02 s gives 0.1, so the first step from 2 reaches 2.5. Of the methods, Init waits for
  // onEnable when the component is not yet active, and ChangeCursorSize stops a length change
  // still running before it starts another.
  r.component<T>("RopeHandLogic")
      .field("rope", &T::rope)
      .describe("The arm's rope; set by the build from rhs.")
      .field("blueprint", &T::blueprint)
      .describe("The arm's blueprint, created and owned by the build.")
      .field("solver", &T::solver)
      .describe("Source of the particle positions; set by the build from rhs.")
      .field("cursor", &T::cursor)
      .describe("Changes the rope's rest length; found on the rope's node by the build.")
      .field("rhs", &T::rhs)
      .describe("The arm's settings (rope and solver); the build starts from them.")
      .field("p_dragger", &T::p_dragger)
      .describe("The grabber that finds and moves what the arm holds.")
      .field("p_dph", &T::p_dph)
      .describe("The drag point handler that moves the arm's tip.")
      .field("ropeRend", &T::ropeRend)
      .describe("Its thickness scale is set to 0.5.")
      .field("Shoulder", &T::Shoulder)
      .describe("The character's animated shoulder and hand.")
      .field("Hand", &T::Hand)
      .describe("The character's animated shoulder and hand.")
      .field("StaticShoulder", &T::StaticShoulder)
      .describe("Moved to the animated shoulder and hand by the build; the arm's geometry comes from them.")
      .field("StaticHand", &T::StaticHand)
      .describe("Moved to the animated shoulder and hand by the build; the arm's geometry comes from them.")
      .field("attachment1", &T::attachment1)
      .describe("Holds the rope's start; the build puts its target at the static shoulder.")
      .field("rope_thickness", &T::rope_thickness)
      .describe("Blueprint thickness (world units) for the build and for presses.")
      .field("rope_RetreatThickness", &T::rope_RetreatThickness)
      .describe("Blueprint thickness (world units) written on release.")
      .field("MinRhLength", &T::MinRhLength)
      .describe("Rest length (world units) while no finger is down.")
      .field("MaxRhLengthAdd", &T::MaxRhLengthAdd)
      .describe("Rest length (world units) added while a finger is down.")
      .field("LengthChangeSpeed", &T::LengthChangeSpeed)
      .describe("Rate of the rest-length change, fraction of the remaining change per second.")
      .field("launchScale", &T::launchScale)
      .describe(
          "Velocity change of a release launch per unit of the finger's velocity (how hard a release flings "
          "the enemy held).")
      .range(0, 10)
      .field("currentRHLength", &T::currentRHLength)
      .describe("The rope's rest length (world units), copied every frame.")
      .field("isInitialized", &T::isInitialized)
      .describe("The arm is built and running.")
      .field("hasDetected", &T::hasDetected)
      .describe("The latest detection found a grabbable.")
      .field("DetectedDraggable", &T::DetectedDraggable)
      .describe("The grabbable the arm reaches for or holds.")
      .field("DetectedEnemy", &T::DetectedEnemy)
      .describe("The enemy caught since the last release; launched and cleared by the next release.")
      .field("canDragObject", &T::canDragObject)
      .describe("The tip has reached DetectedDraggable: it is held every physics step until release.")
      .field("oldPos", &T::oldPos)
      .describe("World position of this node in the latest frame with the finger down.")
      .field("Debug_HandObj", &T::Debug_HandObj)
      .describe("The hand model that HandRotation turns.")
      .method("Init", &T::Init)
      .method("UninitializeRHL", &T::UninitializeRHL)
      .method("ChangeRopeThickness", &T::ChangeRopeThickness)
      .method("ChangeCursorSize", &T::ChangeCursorSize);
}

// The build depends on all three links. missingForBuild refuses to build while rhs, its rope or
// its solver is unset and logs the first one it finds missing.
void registerRopeHandSettings(Registry& r) {
  // The references run both ways: rhl names the controller to build, and that controller's rhs
  // must name these settings. InitializeCo copies rope and solver from here into the controller,
  // so a different rope belongs in this component, not in RopeHandLogic.
  r.component<RopeHandSettings>("RopeHandSettings")
      .field("solver", &RopeHandSettings::solver)
      .describe("The solver the arm's rope is simulated in.")
      .field("rope", &RopeHandSettings::rope)
      .describe("The arm's rope.")
      .field("rhl", &RopeHandSettings::rhl)
      .describe("The controller whose build starts when this component is created.");
}

// Registers the tip's settings, its per-touch state and the four operations that return nothing.
// The two casts, which return a RaycastHit, and the aim, hold and pass-through calls that
// RopeHandLogic makes are reachable from C++ only.
void registerDragPoint(Registry& r) {
  using T = Player_DragPointHandler;
  // The name shoulderRaycatPos is spelled as the member is, and data must match it. distToDP runs
  // slightly past the pointer: a world point 3 units away gives a cast of 3.1. MouseCleared has a
  // second writer, since RopeHandLogic sets it once the tip enters the caught object's bounds.
  // Among the methods, TraceBackPath reuses whatever path was captured last, so TraceStuff has to
  // come first, and that captures only while isInitialized is true; TracePathBackToHand does both
  // in order.
  r.component<T>("Player_DragPointHandler")
      .field("rope", &T::rope)
      .describe("The arm's rope: source of the retraction path.")
      .field("shoulderRaycatPos", &T::shoulderRaycatPos)
      .describe("Origin of the obstruction casts, at the shoulder.")
      .field("returnPos", &T::returnPos)
      .describe("Where the drag point rests after a retraction; it becomes the drag point's parent.")
      .field("DragPoint", &T::DragPoint)
      .describe("The node the rope's far end follows.")
      .field("retractSpeed", &T::retractSpeed)
      .describe("Fraction of the remaining distance per second while retracting.")
      .field("launchSpeed", &T::launchSpeed)
      .describe("Fraction of the remaining distance per second while the finger is down.")
      .field("blockingLayer", &T::blockingLayer)
      .describe("Layers whose colliders obstruct the line from the shoulder to the pointer.")
      .field("solidLayers", &T::solidLayers)
      .describe(
          "Layers of the solids (static or kinematic, non-trigger colliders: walls, platforms, the ground) "
          "the tip cannot pass through; every layer unless the scene narrows it.")
      .field("DP_desiredPos", &T::DP_desiredPos)
      .describe("World position the drag point heads for this frame.")
      .field("dirToDP", &T::dirToDP)
      .describe("Unit direction (world) from the cast origin toward the pointer's world point.")
      .field("distToDP", &T::distToDP)
      .describe("Length of the latest cast: distance to the pointer's world point plus 0.1 (world units).")
      .field("MousePosWasObstructed", &T::MousePosWasObstructed)
      .describe("The cast at the start of the current touch hit a blocking collider.")
      .field("MousePosCurrentlyObstructed", &T::MousePosCurrentlyObstructed)
      .describe("The latest cast hit a blocking collider.")
      .field("MouseCleared", &T::MouseCleared)
      .describe("The drag point follows the pointer for the rest of the touch; cleared at each press.")
      .field("showTracerPath", &T::showTracerPath)
      .describe("Spawn a marker at each point of a captured path.")
      .field("gizPrefab", &T::gizPrefab)
      .describe("The marker template (pooled, returned after 4 seconds).")
      .field("isInitialized", &T::isInitialized)
      .describe("The arm is built and running; only the path capture looks at it.")
      .field("TraceBackPointsVectors", &T::TraceBackPointsVectors)
      .describe("The retraction path in world space, from the rope's start toward its end.")
      .method("MoveToMouse", &T::MoveToMouse)
      .method("TracePathBackToHand", &T::TracePathBackToHand)
      .method("TraceStuff", &T::TraceStuff)
      .method("TraceBackPath", &T::TraceBackPath);
}

// RopeMaterial and FaceMaterial are left out although they are public: they hold the renderers'
// own material instances, taken when the component is created, so data has nothing to supply.
void registerPlayerEffects(Registry& r) {
  using T = Player_Effects;
  // The strain fields form a chain: currentRopeLength is divided by baseLength to give Strain, and
  // PullCurve turns that into LerpedStrain, which is compared with redStrain. A rope 2.99 long
  // counts as 3.0; with baseLength 5 that is strain 0.6, and a curve that returns its input puts
  // it above a redStrain of 0.5, so the face turns cranky. A LerpedStrain of exactly redStrain
  // still gives the normal face. baseLength is the divisor, so zero yields no usable strain.
  r.component<T>("Player_Effects")
      .field("rhl", &T::rhl)
      .describe("The rope hand controller on this node; found when created.")
      .field("rope", &T::rope)
      .describe("The arm's rope: its current length is measured and the renderer on its node tinted.")
      .field("faceController", &T::faceController)
      .describe("The character's face; cranky above redStrain, normal below.")
      .field("FaceMesh", &T::FaceMesh)
      .describe("The face's renderer, tinted like the rope.")
      .field("Anim", &T::Anim)
      .describe("The character's animator; gets the triggers \"Idle\", \"Spread\" and \"Celebrate\".")
      .field("baseLength", &T::baseLength)
      .describe("Rope length (world units) that counts as strain 1; must be positive.")
      .field("currentRopeLength", &T::currentRopeLength)
      .describe("The rope's current length plus 0.01 (world units), this frame.")
      .field("LerpedStrain", &T::LerpedStrain)
      .describe("PullCurve at Strain, unclamped, this frame.")
      .field("Strain", &T::Strain)
      .describe("currentRopeLength / baseLength, this frame.")
      .field("redStrain", &T::redStrain)
      .describe("LerpedStrain above which (strictly) the face is cranky.")
      .field("PullCurve", &T::PullCurve)
      .describe("Maps Strain to LerpedStrain.")
      .field("NormalColor", &T::NormalColor)
      .describe("Tint of the rope and the face at strain 0.")
      .field("StrainedColor", &T::StrainedColor)
      .describe("Tint of the rope and the face at strain 1.")
      .field("CurrentColor", &T::CurrentColor)
      .describe("The colour applied this frame.")
      .field("ropeHolder", &T::ropeHolder)
      .describe("Carries the rope arm; deactivated at the level end.")
      .field("NormalHandHolder", &T::NormalHandHolder)
      .describe("Carries the ordinary hand; activated at the level end.")
      .field("solver", &T::solver)
      .describe("The arm's rope solver; disabled at the level end.")
      .field("fbik", &T::fbik)
      .describe("Bends the character's arm toward the rope; disabled at the level end.")
      .method("HandStrainColor", &T::HandStrainColor)
      .method("ChangeExpression", &T::ChangeExpression)
      .method("HandleAnims", &T::HandleAnims)
      .method("DisableRopeHand", &T::DisableRopeHand);
}
// rhl and effects may stay unset when the arm and its effects sit on the same node as this
// component.
void registerArmSounds(Registry& r) {
  using T = ArmSounds;
  // The check on StretchClip lets an empty path through without looking for a file, because empty
  // means no loop; any other path goes to soundClipReadable. The volume range starts at 0, which
  // silences the loop, while the pitch ranges start at 0.1 to keep out zero and negative pitches.
  // Each pitch has its own range and neither refers to the other, so a minimum of 2 with a maximum
  // of 1 lies within both.
  r.component<T>("ArmSounds")
      .field("rhl", &T::rhl)
      .describe("The arm; the one on this node when unset.")
      .field("effects", &T::effects)
      .describe("Where the strain is read (LerpedStrain, 0..1); the one on this node when unset.")
      .field("GrabFB", &T::GrabFB)
      .describe("Played at the tip's node when the tip takes hold.")
      .field("ReleaseFB", &T::ReleaseFB)
      .describe("Played when the finger lets go and the arm is longer than its rest by WhooshMinStretch.")
      .field("WhooshMinStretch", &T::WhooshMinStretch)
      .describe("Stretch beyond the rest length (world units) a release needs to whoosh.")
      .range(0, 100)
      .field("StretchClip", &T::StretchClip)
      .describe("The stretch loop (an asset path); empty for none.")
      .check([](const std::string& c) { return c.empty() ? Result<void>() : soundClipReadable(c); },
             "must be empty or name a PCM WAV file under the asset folder (sounds/...)")
      .field("StretchVolume", &T::StretchVolume)
      .describe("Loop volume at strain 1 (0 silent, 1 as recorded); 0.6 of it at strain 0.")
      .range(0, 4)
      .field("StretchMinPitch", &T::StretchMinPitch)
      .describe("Loop pitch at strain 0.")
      .range(0.1, 4)
      .field("StretchMaxPitch", &T::StretchMaxPitch)
      .describe("Loop pitch at strain 1.")
      .range(0.1, 4);
}
// Two units meet here: TargetOffset is in world units, while Swing and Approach are in canvas
// units, hence their much wider limits.
void registerTutorialFinger(Registry& r) {
  using T = TutorialFinger;
  // Swing and Approach are both measured from the press point, not from each other, and may be
  // negative to point the other way. A press at x = 500 with a Swing of 200 across lets go at x =
  // 700. The lower limit on LoopSeconds keeps out a loop of no length.
  r.component<T>("TutorialFinger")
      .field("Target", &T::Target)
      .describe("The enemy to press on.")
      .field("TargetOffset", &T::TargetOffset)
      .describe("World offset of the press point from the target's position (its chest, not its feet).")
      .range(-100, 100)
      .field("PressRing", &T::PressRing)
      .describe("Shown while the finger presses (may be absent).")
      .field("LoopSeconds", &T::LoopSeconds)
      .describe("Seconds of one loop.")
      .range(0.5, 30)
      .field("Swing", &T::Swing)
      .describe("Canvas units from the press point to where the swing lets go.")
      .range(-4000, 4000)
      .field("Approach", &T::Approach)
      .describe("Canvas units from the press point to where the finger comes in from.")
      .range(-4000, 4000);
}

}  // namespace

// The helpers above are local to this source file, so a new component type needs both its own
// helper and a call in this function to become known to the registry.
void registerRopeArmTypes() {
  // One flag shared by all calls for the life of the program. It is a plain bool without a lock,
  // so calls must not overlap on different threads.
  static bool done = false;
  if (done) return;
  // Set before the registrations rather than after, so a call arriving while they run returns at
  // once instead of registering the same names twice.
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
