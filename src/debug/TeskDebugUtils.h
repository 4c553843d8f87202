// Debug drawing of box-shaped physics queries: oriented boxes, the box where a box cast hit and the
// whole volume a box cast sweeps, as debug lines of the current frame (seen in the debug view).
// Also the lazily made holder node that debug objects can hang under.
#pragma once
#include "platform/core/Color.h"
#include "platform/core/Quaternion.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"

namespace ra {

class Node;

class TeskDebugUtils {
 public:
  TeskDebugUtils() = delete;

  /// An oriented box: a centre and the offsets of its four front corners. The back corners follow
  /// from the box's central symmetry, so they are derived, never stored.
  struct Box {
    Vector3 localFrontTopLeft, localFrontTopRight, localFrontBottomLeft, localFrontBottomRight;
    Vector3 origin;

    Box() = default;
    /// Axis-aligned: front is the -z face, top +y, left -x.
    Box(Vector3 origin, Vector3 halfExtents);
    Box(Vector3 origin, Vector3 halfExtents, Quaternion orientation);

    Vector3 localBackTopLeft() const { return -localFrontBottomRight; }
    Vector3 localBackTopRight() const { return -localFrontBottomLeft; }
    Vector3 localBackBottomLeft() const { return -localFrontTopRight; }
    Vector3 localBackBottomRight() const { return -localFrontTopLeft; }
    Vector3 frontTopLeft() const { return origin + localFrontTopLeft; }
    Vector3 frontTopRight() const { return origin + localFrontTopRight; }
    Vector3 frontBottomLeft() const { return origin + localFrontBottomLeft; }
    Vector3 frontBottomRight() const { return origin + localFrontBottomRight; }
    Vector3 backTopLeft() const { return origin - localFrontBottomRight; }
    Vector3 backTopRight() const { return origin - localFrontBottomLeft; }
    Vector3 backBottomLeft() const { return origin - localFrontTopRight; }
    Vector3 backBottomRight() const { return origin - localFrontTopLeft; }

    /// Turns the corners about the centre; the centre stays.
    void Rotate(Quaternion orientation);
  };

  /// The "Debug Holder" node of the current scene, made again when the cached one is gone.
  static Node& DebugTransform();
  /// pivot + rotation * (point - pivot).
  static Vector3 RotatePointAroundPivot(Vector3 point, Vector3 pivot, Quaternion rotation);
  /// Centre of a cast box at its hit: origin + unit(direction) * hitInfoDistance (a zero direction
  /// keeps it at origin; the direction's length never scales the distance).
  static Vector3 CastCenterOnCollision(Vector3 origin, Vector3 direction, float hitInfoDistance);
  /// The twelve edges: front face, back face, then the four connecting edges.
  static void DrawBox(const Box& box, Color color);
  static void DrawBox(Vector3 origin, Vector3 halfExtents, Quaternion orientation, Color color);
  /// The box where a box cast hit, hitInfoDistance along the direction.
  static void DrawBoxCastOnHit(Vector3 origin, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                               float hitInfoDistance, Color color);
  /// The swept volume: eight corner-to-corner lines, then the start box and the end box (32 lines).
  static void DrawBoxCastBox(Vector3 origin, Vector3 halfExtents, Quaternion orientation, Vector3 direction,
                             float distance, Color color);

 private:
  static Ref<Node> _DebugTransform;
};

}  // namespace ra
