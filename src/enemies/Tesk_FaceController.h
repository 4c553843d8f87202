// Switches a character's face between moods: every piece pair is hidden, then the pairs of the new
// mood are shown. A repeat of the current mood touches nothing, so calling it every frame is free.
#pragma once
#include <vector>

#include "enemies/FaceExpressions.h"
#include "platform/core/Component.h"

namespace ra {

class Tesk_FaceController : public Component {
 public:
  /// The mood last applied. Starts Normal: the authored scene shows the normal face.
  FaceExpressions myState = FaceExpressions::Normal;
  /// Every piece pair of the character; several pairs may share a mood.
  std::vector<FaceExpressionClass> allExpressions;

  /// Switches to assignState unless it is already current.
  void SetState(FaceExpressions assignState);
  /// Deactivates the pieces of every entry, in list order.
  void HideFaces();
  /// Activates the pieces of every entry of state and records it as current.
  void EnableFace(FaceExpressions state);
};

}  // namespace ra
