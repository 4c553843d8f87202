// The moods a character's face can show, and one eyes-and-mouth piece pair of a mood. Exactly the
// pieces of the current mood are active; the switching is Tesk_FaceController's.
#pragma once
#include "platform/core/Node.h"
#include "platform/core/Ref.h"

namespace ra {

enum class FaceExpressions { Normal = 0, Happy = 1, Sad = 2, Cranky = 3, Dead = 4 };

/// One piece pair of a mood, edited inside the controller's list.
struct FaceExpressionClass {
  FaceExpressions Expression = FaceExpressions::Normal;
  Ref<Node> Eyes;
  Ref<Node> Mouth;

  /// Activates Eyes, then Mouth (a missing piece is skipped).
  void EnableFace();
  /// Deactivates Eyes, then Mouth (a missing piece is skipped).
  void DisableFace();
};

/// "Normal", "Happy", ... for messages.
const char* faceExpressionName(FaceExpressions e);

}  // namespace ra
