/*
 * Borrows the level screen's AutoDetectGameStart flag while enabled; held_ ensures that only a
 * value really saved is written back.
 */
#include "economy/MetaStartHold.h"

#include "flow/LevelUI.h"

namespace ra {

void MetaStartHold::onEnable() {
  LevelUI* screen = LevelUI::ui.get(engine());
  if (!screen) return;
  detected_ = screen->AutoDetectGameStart;
  screen->AutoDetectGameStart = false;
  held_ = true;
}

void MetaStartHold::onDisable() {
  if (!held_) return;
  held_ = false;
  if (LevelUI* screen = LevelUI::ui.get(engine())) screen->AutoDetectGameStart = detected_;
}

}  // namespace ra
