/*
 * Hands the primary pointer's press, release and position to the UI system at frame begin,
 * skipping frames without any pointer activity.
 */
#include "platform/ui/UiPointerBridge.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace ra {

void UiPointerBridge::frameBegin() {
  const Input& in = engine_.subsystem<InputSystem>().input();
  if (in.pointerDown() || in.pointerUp() || in.pointerHeld())
    engine_.subsystem<UISystem>().processPointer(in.pointerDown(), in.pointerUp(), in.pointerPosition());
}

}  // namespace ra
