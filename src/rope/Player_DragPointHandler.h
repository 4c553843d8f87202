// The drag point, the node the rope arm's far end is tied to. While the finger is down it heads
// for the pointer's world point (or for the point caught on the object the arm reaches for), or,
// for a touch that began behind an obstacle, for the point where the line from the shoulder meets
// the obstacle until that line clears; it never passes through a solid and stays within the arm's
// reach. While the arm holds an object, the object carries it. On release it retracts along the
// rope's captured shape and parks at the return node. It moves only when the rope hand controller
// calls it.
#pragma once
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"
#include "platform/data/LayerMask.h"
#include "platform/data/TemplateRef.h"
#include "platform/physics/PhysicsWorld.h"
#include "rope/SolidSweep.h"

namespace ra {

class Node;
class Rope;

class Player_DragPointHandler : public Component {
 public:
  /// The arm's rope: source of the retraction path.
  Ref<Rope> rope;
  /// Origin of the obstruction casts, at the shoulder.
  Ref<Node> shoulderRaycatPos;
  /// Where the drag point rests after a retraction; it becomes the drag point's parent.
  Ref<Node> returnPos;
  /// The node the rope's far end follows.
  Ref<Node> DragPoint;
  /// Fraction of the remaining distance per second while retracting.
  float retractSpeed = 0;
  /// Fraction of the remaining distance per second while the finger is down.
  float launchSpeed = 0;
  /// Layers whose colliders obstruct the line from the shoulder to the pointer.
  LayerMask blockingLayer;
  /// Layers of the solids (static or kinematic, non-trigger colliders: walls, platforms, the
  /// ground) the tip cannot pass through; every layer unless the scene narrows it.
  LayerMask solidLayers{kAllLayers};
  /// World position the drag point heads for this frame.
  Vector3 DP_desiredPos;
  /// Unit direction (world) from the cast origin toward the pointer's world point.
  Vector3 dirToDP;
  /// Length of the latest cast: distance to the pointer's world point plus 0.1 (world units).
  float distToDP = 0;
  /// The cast at the start of the current touch hit a blocking collider.
  bool MousePosWasObstructed = false;
  /// The latest cast hit a blocking collider.
  bool MousePosCurrentlyObstructed = false;
  /// The drag point follows the pointer for the rest of the touch; cleared at each press.
  bool MouseCleared = false;
  /// Spawn a marker at each point of a captured path.
  bool showTracerPath = false;
  /// The marker template (pooled, returned after 4 seconds).
  TemplateRef gizPrefab;
  /// The arm is built and running; only the path capture looks at it.
  bool isInitialized = false;
  /// The retraction path in world space, from the rope's start toward its end.
  std::vector<Vector3> TraceBackPointsVectors;

  /// The pointer's world point on the plane as far in front of the main camera as the camera is
  /// behind z = 0; recomputed at each use.
  Vector3 CurrentMouseWorldPos() const;
  /// Press: clears MouseCleared and sets both obstruction flags from one cast; returns its hit
  /// (no collider when the line was clear).
  RaycastHit RaycastInitalToMouse();
  /// Casts again and refreshes MousePosCurrentlyObstructed.
  RaycastHit RaycastCurrentToMouse();
  /// One step of the drag point toward the pointer or the obstacle. The argument has no effect.
  void MoveToMouse(bool CanBeBlockedByDraggable);
  /// Release: captures the rope's shape and starts a retraction along it.
  void TracePathBackToHand();
  /// Captures the rope's shape into TraceBackPointsVectors (only while initialized).
  void TraceStuff();
  /// Starts a retraction along the path already captured.
  void TraceBackPath();
  /// The retraction: toward each path point from the tip back, then parks at returnPos.
  Sequence TraceBackPathCo();
  /// Ends a running retraction (a new touch, or a new retraction, takes the tip over).
  void StopRetraction();
  /// A retraction is pulling the tip back.
  bool Retracting() const { return retraction_.running(); }
  /// How far (world units) from the shoulder the tip may go: the rope's rest length times (just
  /// under) its stretch limit; 0 without a rope in a solver.
  float Reach() const;
  /// The cast origin at the shoulder.
  Vector3 ShoulderPosition() const;
  /// World position of the rope's pinned start, where the reach is measured from.
  Vector3 RopeStart() const;

  /// Half size (world units) of the box the tip is swept as: about the arm's drawn radius.
  static constexpr float kTipHalfSize = 0.05f;
  /// While the arm reaches for a caught object: the point on it the tip heads for in place of the
  /// pointer, whenever the touch is not held at an obstacle and the tip can get there straight.
  void aimAt(Vector3 catchPoint) { aim_ = catchPoint; }
  /// While the arm holds an object: moves the tip to `grip` now (swept, within reach); the pointer
  /// no longer moves it.
  void holdAt(Vector3 grip);
  /// Ends the aim and the hold: the tip follows the pointer again.
  void freeTip();
  bool holding() const { return holding_; }
  /// Nodes whose colliders the tip passes through: what it reaches for or carries.
  void setPassThrough(std::vector<const Node*> nodes) { tipFilter_.passThrough = std::move(nodes); }
  /// The tip can go from where it is straight to `to`: within the reach and clear of solids.
  bool tipCanGo(Vector3 to);

 private:
  /// The shoulder-to-pointer cast shared by both cast operations; true on a hit.
  bool castToMouse(RaycastHit& hit);
  /// Moves the drag point toward `to`, no farther than the reach and not through solid geometry.
  void moveTip(Vector3 to);
  /// `to` pulled back onto the reach around the rope's start.
  Vector3 withinReach(Vector3 to) const;
  /// Where the tip's sweep toward `to` ends.
  Vector3 sweptTip(Vector3 to);

  SequenceHandle retraction_;
  std::optional<Vector3> aim_;
  bool holding_ = false;
  SolidFilter tipFilter_;
};

}  // namespace ra
