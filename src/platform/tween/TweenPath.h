// A designer tween that moves its node along waypoints, from where the node is when it starts.
#pragma once
#include <vector>

#include "platform/core/Vector.h"
#include "platform/tween/DesignerTween.h"
#include "platform/tween/Tweens.h"

namespace ra {

class TweenPath : public DesignerTween {
 public:
  /// Points after the start, world positions (local ones with isLocal; offsets with isRelative).
  std::vector<Vector3> waypoints;
  PathType pathType = PathType::Linear;
  bool isLocal = false;
  bool closePath = false;
  bool orientToPath = false;

 protected:
  Tween* build(Tweens& tweens) override;
};

}  // namespace ra
