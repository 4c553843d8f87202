// The player's rope arm. It builds the arm once (a rope generated from shoulder to hand, rest length
// set through the cursor) and from then on turns touches into arm movement: a press lengthens the
// arm, finds the grabbable under the finger and starts the drag point; while held the drag point
// heads for the point caught on the grabbable (the finger leading it round solids) and, once the
// tip is inside the grabbable's bounds, the grabbable follows the finger every physics step and
// carries the tip; a release shortens the arm, frees the object, retracts the drag point and
// flings an enemy the arm held with the finger's motion (one it had not got yet drops where it
// is). No touch is handled before the build has finished.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"
#include "rope/FingerTrack.h"

namespace ra {

class Draggable;
class EnemyBrain;
class Node;
class ParticleAttachment;
class PlayerDragger;
class Player_DragPointHandler;
class Rope;
class RopeBlueprint;
class RopeCursor;
class RopeExtrudedRenderer;
class RopeHandSettings;
class RopeSolver;

class RopeHandLogic : public Component {
 public:
  /// Velocity change of a release launch per unit of finger velocity.
  static constexpr float kLaunchScale = 1.05f;
  /// Distance (world units) from the static hand beyond which the hand follows the rope's shape.
  static constexpr float kHandFollowsRopeDistance = 3.0f;

  /// The arm's rope; set by the build from rhs.
  Ref<Rope> rope;
  /// The arm's blueprint, created and owned by the build.
  std::shared_ptr<RopeBlueprint> blueprint;
  /// Source of the particle positions; set by the build from rhs.
  Ref<RopeSolver> solver;
  /// Changes the rope's rest length; found on the rope's node by the build.
  Ref<RopeCursor> cursor;
  Ref<RopeHandSettings> rhs;
  Ref<PlayerDragger> p_dragger;
  Ref<Player_DragPointHandler> p_dph;
  /// Its thickness scale is set to 0.5.
  Ref<RopeExtrudedRenderer> ropeRend;
  /// The character's animated shoulder and hand.
  Ref<Node> Shoulder, Hand;
  /// Moved to the animated shoulder and hand by the build; the arm's geometry comes from them.
  Ref<Node> StaticShoulder, StaticHand;
  /// Holds the rope's start; the build puts its target at the static shoulder.
  Ref<ParticleAttachment> attachment1;
  /// Blueprint thickness (world units) for the build and for presses.
  float rope_thickness = 0.1f;
  /// Blueprint thickness (world units) written on release.
  float rope_RetreatThickness = 0.1f;
  /// Rest length (world units) while no finger is down.
  float MinRhLength = 5;
  /// Rest length (world units) added while a finger is down.
  float MaxRhLengthAdd = 2;
  /// Rate of the rest-length change, fraction of the remaining change per second.
  float LengthChangeSpeed = 5;
  /// The rope's rest length (world units), copied every frame.
  float currentRHLength = 0;
  /// The arm is built and running.
  bool isInitialized = false;
  /// The latest detection found a grabbable.
  bool hasDetected = false;
  /// The grabbable the arm reaches for or holds.
  Ref<Draggable> DetectedDraggable;
  /// The enemy caught since the last release; launched and cleared by the next release.
  Ref<EnemyBrain> DetectedEnemy;
  /// The tip has reached DetectedDraggable: it is held every physics step until release.
  bool canDragObject = false;
  /// World position of this node in the latest frame with the finger down.
  Vector3 oldPos;
  /// The hand model that HandRotation turns.
  Ref<Node> Debug_HandObj;
  /// The running length sequence, stopped before a new one starts.
  SequenceHandle changeCursorCo;

  /// Starts the build (now, or when this component becomes live if it is not yet).
  void Init();
  /// Stops the arm and the drag point, and lets go of what it holds (dropped, not launched).
  void UninitializeRHL();
  /// Writes the press or release thickness into the blueprint and reassigns it.
  void ChangeRopeThickness(bool useMax);
  /// Replaces the running length sequence with one toward the long (add) or short length.
  void ChangeCursorSize(bool add);
  /// Press, held and release branches, each tested on its own, in that order.
  void HandleLogic();
  /// Points the hand model along the arm's last fifth, or away from the shoulder when near.
  void HandRotation();
  /// Holds the reached grabbable and moves it under the finger.
  void HandleFixedLogic();
  /// The build: blueprint generation, then two physics steps.
  Sequence InitializeCo();
  /// Moves the rest length toward its target one frame at a time.
  Sequence ChangeCursorLengthCo(bool add);
  /// The velocity change (world units/s) a release now would give a caught enemy.
  Vector3 releaseVelocity() const;

  void onEnable() override;
  void onFrame() override;
  void onPhysicsStep() override;
  void onTriggerEnter(Collider& other) override;

 private:
  void press();
  void held();
  void release();
  /// Detection under the finger; marks a found enemy as caught when markEnemy.
  void detect(bool markEnemy);
  /// Empty when the build has what it needs, else the name of the first missing field.
  const char* missingForBuild() const;
  void placeBuildNodes();
  void makeBlueprint();

  /// Lets go of the held object and the caught enemy; `launch` flings the enemy as a release does.
  void letGo(bool launch);

  /// Where the tip heads for while it reaches for the caught object: the point of it that was
  /// under the finger at the press, a little inside its bounds.
  Vector3 catchPoint() const;
  /// Puts the tip at its grip on the held object.
  void carryTip();

  FingerTrack finger_;
  /// The caught object's position minus the point under the finger at the press.
  Vector3 catchOffset_;
  /// The tip's position on the held object, taken when it reached it.
  Vector3 gripOffset_;
  /// A physics step has held the reached object in this touch: the object carries the tip.
  bool held_ = false;
  bool initPending_ = false;
  /// A touch pressed while the arm runs is down: only such a touch moves the arm.
  bool touching_ = false;
};

}  // namespace ra
