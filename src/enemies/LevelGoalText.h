// The level's goal, shown from its first frame for a moment: "KNOCK OUT 3 ENEMIES" (the count of
// every roster of the level; "1 ENEMY" for one), held ShowSeconds then faded over FadeSeconds of
// game time. A level with no enemy shows nothing.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class TextElement;

class LevelGoalText : public Component {
 public:
  /// The text element that shows the goal (on this node when empty).
  Ref<TextElement> Text;
  float ShowSeconds = 1.6f;
  float FadeSeconds = 0.4f;

  /// "KNOCK OUT 3 ENEMIES", "KNOCK OUT 1 ENEMY".
  static std::string goalFor(int enemies);

  void onFirstFrame() override;
  void onFrame() override;

 private:
  double shownAt_ = 0;
  float alpha_ = 1;
};

}  // namespace ra
