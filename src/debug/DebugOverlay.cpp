/*
 * Flips one static flag on F2 and brings the panel in line with it, calling setActive only when
 * the two differ.
 */
#include "debug/DebugOverlay.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"

namespace ra {

bool DebugOverlay::shown_ = false;

void DebugOverlay::apply() {
  Node* panel = Panel.get();
  if (panel && panel->activeSelf() != shown_) panel->setActive(shown_);
}

void DebugOverlay::onFrame() {
  if (engine().subsystem<InputSystem>().input().keyDown("f2")) shown_ = !shown_;
  apply();
}

}  // namespace ra
