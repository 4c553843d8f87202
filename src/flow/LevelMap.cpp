/*
 * Lays a window of consecutive levels over this node's children and renumbers and recolours them
 * each frame. slots() does the arithmetic without touching the scene; onFrame() feeds it the live
 * game manager's indices and writes the result into the badges.
 */
#include "flow/LevelMap.h"

#include <algorithm>
#include <string>

#include "flow/GameManager.h"
#include "flow/LevelUI.h"
#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra {

std::vector<LevelMap::Slot> LevelMap::slots(int count, int current, int highest, int last, bool completed) {
  std::vector<Slot> out;
  if (count <= 0 || last < 1) return out;
  // The clamp needs last >= 1, which the return above ensures.
  current = std::clamp(current, 1, last);
  // With count 5 and last 10, current 4 gives min(3, 6) = 3, so levels 3 to 7; current 9 gives
  // min(8, 6) = 6, so the strip ends at 10.
  const int first = std::max(1, std::min(current - 1, last - count + 1));
  for (int level = first; level < first + count && level <= last; ++level) {
    // Current is tested first, so it keeps its badge even in a completed pass. The highest level
    // itself stays locked unless it is current.
    Badge b = level == current                                  ? Badge::Current
              : level < current || level < highest || completed ? Badge::Cleared
                                                                : Badge::Locked;
    out.push_back({level, b});
  }
  return out;
}

void LevelMap::onFrame() {
  const GameManager* g = GameManager::GameManagerInstance.get(engine());
  const LevelUI* screen = LevelUI::ui.get(engine());
  if (!g || !screen) return;
  // Badges are numbered as the level label is: after a completed pass the numbers count on from
  // the first pass (displayLevel is then above the build index), and every level is cleared.
  const int shift = screen->displayLevel - g->CurrentLevel;
  const bool completed = shift != 0;
  std::vector<Node*> badges;
  for (int i = 0; i < node().childCount(); ++i) badges.push_back(node().child(i));
  std::vector<Slot> s =
      slots(int(badges.size()), g->CurrentLevel, g->HighestLevel, g->LastLevelIndex, completed);
  for (size_t i = 0; i < badges.size(); ++i) {
    Node& badge = *badges[i];
    // Badges past the last slot are hidden, as when the pass is shorter than the strip.
    badge.setActive(i < s.size());
    if (i >= s.size()) continue;
    const Badge b = s[i].badge;
    if (Image* img = badge.getComponent<Image>())
      img->color = b == Badge::Current ? currentColor : b == Badge::Cleared ? clearedColor : lockedColor;
    if (TextElement* t = badge.getComponentInChildren<TextElement>()) {
      t->color = b == Badge::Current ? currentText : b == Badge::Cleared ? clearedText : lockedText;
      t->text = std::to_string(s[i].level + shift);
    }
  }
}

}  // namespace ra
