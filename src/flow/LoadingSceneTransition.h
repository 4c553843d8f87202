// Leaves the start-up scene for build index 1 before its first frame. The scene at index 1 must
// not hold one, or the game would never get past it.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class LoadingSceneTransition : public Component {
 public:
  void onFirstFrame() override;
};

}  // namespace ra
