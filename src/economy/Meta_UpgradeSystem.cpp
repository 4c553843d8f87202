/*
 * Toggles the meta canvas's node and hands over to the level screen on closing.
 */
#include "economy/Meta_UpgradeSystem.h"

#include "flow/LevelUI.h"
#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"

namespace ra {

void Meta_UpgradeSystem::OpenMeta() {
  if (Canvas* canvas = MetaCanvas.get()) canvas->node().setActive(true);
}

void Meta_UpgradeSystem::CloseMeta() {
  if (Canvas* canvas = MetaCanvas.get()) canvas->node().setActive(false);
  // Runs even when MetaCanvas is unset, so the level still starts.
  if (LevelUI* screen = LevelUI::ui.get(engine())) screen->OverrideStartGame();
}

}  // namespace ra
