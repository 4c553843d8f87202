// Leaves the start-up scene before its first frame for the player's place: the stored
// "CurrentIndex" when it names a level of the pass, else build index 1. The scene it goes to must
// not hold one, or the game would never get past it.
#pragma once
#include "platform/core/Component.h"

namespace ra {

class LoadingSceneTransition : public Component {
 public:
  void onFirstFrame() override;

 private:
  /// The scene at buildIndex is a level of the pass: it holds an enemy roster and lies within
  /// the LastLevelIndex of the game manager that will survive (the live one, else the one the scene
  /// brings). Read from the scene's data, built aside without a call to any of its components.
  bool isLevel(int buildIndex);
};

}  // namespace ra
