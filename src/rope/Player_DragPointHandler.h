// The drag point, the node the rope arm's far end is tied to. While the finger is down it heads
// for the pointer's world point, or, for a touch that began behind an obstacle, for the point where
// the line from the shoulder meets the obstacle until that line clears. On release it retracts
// along the rope's captured shape and parks at the return node. It moves only when the rope hand
// controller calls it; several retractions may run at once and none stops another.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"
#include "platform/data/LayerMask.h"
#include "platform/data/TemplateRef.h"
#include "platform/physics/PhysicsWorld.h"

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
  /// Solid level geometry (walls, platforms, the ground) the tip cannot pass through.
  LayerMask solidLayers;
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

 private:
  /// The shoulder-to-pointer cast shared by both cast operations; true on a hit.
  bool castToMouse(RaycastHit& hit);
  /// Moves the drag point toward `to`, no farther than the reach and not through solid geometry.
  void moveTip(Vector3 to);

  SequenceHandle retraction_;
};

}  // namespace ra
