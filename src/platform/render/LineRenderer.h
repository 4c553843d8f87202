// A polyline drawn as a camera-facing ribbon through its points. Width at a point is the width
// multiplier times the width curve at the point's place along the line (0 first, 1 last); colour
// runs from the start to the end colour, tinted by the material's "_BaseColor".
#pragma once
#include <vector>

#include "platform/core/Curve.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"

namespace ra {

class LineRenderer : public Renderer {
 public:
  LineRenderer() { castShadows = false; }

  /// Points in world space (useWorldSpace) or in the node's local space.
  std::vector<Vector3> positions;
  bool useWorldSpace = true;
  /// Joins the last point back to the first.
  bool loop = false;
  /// World units; scales the width curve.
  float widthMultiplier = 1;
  /// Width over the line (0..1); an empty curve means 1 everywhere.
  Curve widthCurve;
  Color startColor = Color::white();
  Color endColor = Color::white();

  int positionCount() const { return int(positions.size()); }
  /// Resizes the point list; new points are at the origin.
  void setPositionCount(int count);
  /// Sets point i; an index out of range is a programming error.
  void setPosition(int index, Vector3 p);
  Vector3 getPosition(int index) const;
  void setPositions(std::vector<Vector3> points) { positions = std::move(points); }
  /// Width at a place along the line (0..1), in world units.
  float widthAt(float t) const;
  /// Point i in world space.
  Vector3 worldPosition(int index) const;
};

}  // namespace ra
