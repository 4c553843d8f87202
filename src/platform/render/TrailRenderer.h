// A ribbon left behind by a moving node: a point is recorded whenever the node has moved
// minVertexDistance since the last one, and each point fades out `time` seconds (game time) after
// it was laid. Width and colour run from the head (0, the node) to the tail (1, the oldest point).
#pragma once
#include <vector>

#include "platform/core/Curve.h"
#include "platform/core/Vector.h"
#include "platform/render/Renderer.h"

namespace ra {

class TrailRenderer : public Renderer {
 public:
  TrailRenderer() { castShadows = false; }

  /// Seconds a point lives.
  float time = 0.5f;
  /// World distance the node moves before a new point is laid.
  float minVertexDistance = 0.1f;
  float widthMultiplier = 0.3f;
  /// Width from head (0) to tail (1); an empty curve means 1 everywhere.
  Curve widthCurve;
  Color startColor = Color::white();
  Color endColor = Color::white().withAlpha(0);
  /// New points are laid only while emitting; old ones still fade.
  bool emitting = true;

  struct Point {
    Vector3 position;
    double born = 0;
  };
  /// Points from the oldest to the newest, then the node's current position as the head.
  const std::vector<Point>& points() const { return points_; }
  /// Removes every point.
  void clear() { points_.clear(); }
  float widthAt(float t) const {
    return widthMultiplier * (widthCurve.length() == 0 ? 1.0f : widthCurve.evaluate(t));
  }

  void onEnable() override;
  void onAfterFrame() override;

 private:
  std::vector<Point> points_;
};

}  // namespace ra
