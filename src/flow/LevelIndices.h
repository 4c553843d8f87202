// The build indices the game flow treats as levels, and the level number a completed game shows.
// A pass runs from index 1 (the tutorial) to the game manager's LastLevelIndex; the start-up scene
// before it and the playgrounds after it are not levels.
#pragma once

namespace ra {

/// Within the pass: 1 to lastLevelIndex, and a scene of a build list of sceneCount scenes.
bool isPassIndex(int buildIndex, int lastLevelIndex, int sceneCount);
/// The number a completed game shows for a level: current + highest, held to the int range (the
/// stored highest index comes from outside and may be anything).
int completedLevelNumber(int current, int highest);

}  // namespace ra
