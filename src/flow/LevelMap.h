// The level map of the start overlay: a strip of level badges around the one being played, the
// cleared ones before it, the current one and the next few locked. Each child of the map's node is
// a badge (an Image with a TextElement under it), so the strip's length is the data's; the window
// slides along the pass from the tutorial to LastLevelIndex, the current level second from the left
// where the pass allows.
#pragma once
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace ra {

class LevelMap : public Component {
 public:
  enum class Badge { Cleared, Current, Locked };
  struct Slot {
    int level = 0;
    Badge badge = Badge::Locked;
  };

  Color clearedColor{0.1f, 0.5f, 0.22f, 1};
  Color currentColor{0.98f, 0.76f, 0.18f, 1};
  Color lockedColor{0.36f, 0.38f, 0.45f, 1};
  Color clearedText{1, 1, 1, 1};
  Color currentText{0.2f, 0.13f, 0.04f, 1};
  Color lockedText{0.85f, 0.87f, 0.92f, 1};

  /// The levels of `count` badges for the build index being played, the highest reached and the
  /// pass's last level (build indices, 1 the tutorial); a completed pass has every level cleared.
  static std::vector<Slot> slots(int count, int current, int highest, int last, bool completed);

  void onFrame() override;
};

}  // namespace ra
