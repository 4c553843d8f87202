// The finger's recent path during a touch, kept so that a release can fling what the arm held with
// the finger's own motion: screen samples of the frames with the finger down, of which only the
// last 0.06 s (plus the sample just before them) are kept.
#pragma once
#include <vector>

#include "platform/core/Vector.h"

namespace ra {

class Camera;

class FingerTrack {
 public:
  /// Seconds of held frames the release velocity is averaged over.
  static constexpr double kWindow = 0.06;

  FingerTrack() { samples_.reserve(16); }
  /// Forgets the previous touch.
  void clear() { samples_.clear(); }
  /// A held frame at game time `time` (seconds) with the pointer at `screen` (pixels).
  void record(double time, Vector2 screen);
  /// Velocity (world units per second) of the pointer's world point at `depth` in front of the
  /// camera, averaged over the held frames of the last kWindow seconds of the touch; zero with
  /// fewer than two samples or no time between them.
  Vector3 velocityAtDepth(const Camera& camera, float depth) const;
  int sampleCount() const { return int(samples_.size()); }

 private:
  struct Sample {
    double time;
    Vector2 screen;
  };
  std::vector<Sample> samples_;
};

}  // namespace ra
