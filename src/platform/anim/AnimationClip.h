// Keyframed clips: local positions and rotations of named nodes over time. A clip is immutable once
// loaded and shared by every animator that plays it; sampling never allocates.
#pragma once
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "platform/core/Quaternion.h"
#include "platform/core/Result.h"
#include "platform/core/Vector.h"

namespace ra {

/// One node's keys inside a clip. Keys are sorted by time; either list may be empty.
struct ClipTrack {
  struct PositionKey {
    float time = 0;    ///< seconds from the clip's start
    Vector3 position;  ///< local position
  };
  struct RotationKey {
    float time = 0;       ///< seconds from the clip's start
    Quaternion rotation;  ///< local rotation
  };
  std::string node;  ///< name of the animated node below (or at) the animator's target
  std::vector<PositionKey> positions;
  std::vector<RotationKey> rotations;

  /// Linear position at time t (seconds), held flat outside the keys; needs a position key.
  Vector3 samplePosition(float t) const;
  /// Spherical interpolation at time t (seconds), held flat outside the keys; needs a rotation key.
  Quaternion sampleRotation(float t) const;
};

class AnimationClip {
 public:
  std::string name;
  /// Seconds; a looping clip wraps at this time, a clip that does not loop holds its end.
  float length = 0;
  bool loop = false;
  std::vector<ClipTrack> tracks;

  /// Clip time (seconds) for a state that has played for `elapsed` seconds.
  float wrapTime(float elapsed) const;

  /// Parses a clip document; `where` names the source (file name) in error messages.
  ///   {"name": "Idle", "length": 2, "loop": true,
  ///    "tracks": [{"node": "Spine", "rotation": [{"time": 0, "euler": [0, 0, 2]}],
  ///                "position": [{"time": 0, "position": [0, 1, 0]}]}]}
  static Result<AnimationClip> fromJson(const nlohmann::json& doc, const std::string& where);
};

}  // namespace ra
