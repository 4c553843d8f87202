// The tween kinds behind the manager's shortcuts: a node's local position or scale (written by the
// manager's walk itself), a value between a start and an end, a rotation the shortest way round, a
// punch that swings out and settles back, and a move along a path. Getters and setters are called
// only while the tween's target is alive.
#pragma once
#include <functional>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Vector.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"

namespace ra {

/// A node's local position or scale, which the manager's walk writes itself.
class PoseTween final : public Tween {
 public:
  PoseTween(TweenKind kind, Node& node, Vector3 end, float duration) : Tween(kind, node, end, duration) {}
};

template <class V>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration, const Object* target,
             const Object* node = nullptr)
      : Tween(duration, target, node), set_(std::move(set)), end_(end), get_(std::move(get)) {}

  /// Starts from this value instead of the one read at start.
  void setStartValue(V v) {
    fixedStart_ = true;
    start_ = v;
  }

 protected:
  void captureStart() override {
    if (!fixedStart_) start_ = get_();
    to_ = relative() ? start_ + end_ : end_;
  }
  void apply(float e) override { set_(start_ + (to_ - start_) * e); }

 private:
  // Each step reads the setter and the two ends: they come first.
  std::function<void(V)> set_;
  V start_{}, to_{}, end_;
  bool fixedStart_ = false;
  std::function<V()> get_;
};

class RotationTween final : public Tween {
 public:
  RotationTween(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler,
                float duration, const Object* target);

 protected:
  void captureStart() override;
  void apply(float e) override;

 private:
  std::function<void(Quaternion)> set_;
  Quaternion start_, to_;
  Vector3 endEuler_;
  std::function<Quaternion()> get_;
};

/// Offset of a punch at linear progress t: swings vibrato × duration times (at least once),
/// decaying to zero at t = 1; swings to the far side are scaled by elasticity.
float punchWave(float t, float oscillations, float elasticity);

class PunchTween final : public Tween {
 public:
  PunchTween(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 punch, float duration,
             int vibrato, float elasticity, const Object* target);

 protected:
  void captureStart() override { start_ = get_(); }
  void apply(float e) override;

 private:
  std::function<void(Vector3)> set_;
  Vector3 punch_, start_;
  float oscillations_, elasticity_;
  std::function<Vector3()> get_;
};

/// Samples a path through points at constant speed.
class PathShape {
 public:
  PathShape() = default;
  PathShape(std::vector<Vector3> points, PathType type, bool closed);
  /// Point at a fraction 0..1 of the path's length.
  Vector3 at(float fraction) const;
  float length() const { return length_; }

 private:
  Vector3 raw(float s) const;  // s: segment index plus fraction
  std::vector<Vector3> points_;
  PathType type_ = PathType::Linear;
  std::vector<float> cumulative_;  // arc length at each sample
  std::vector<float> params_;      // segment parameter at each sample
  float length_ = 0;
};

class PathTween final : public Tween {
 public:
  PathTween(Node& node, std::vector<Vector3> waypoints, float duration, PathOptions options);

 protected:
  void captureStart() override;
  void apply(float e) override;

 private:
  Node* node_;
  std::vector<Vector3> waypoints_;
  PathOptions options_;
  PathShape shape_;
};

}  // namespace ra
