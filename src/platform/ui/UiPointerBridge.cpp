#include "platform/ui/UiPointerBridge.h"

#include "platform/core/Engine.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/UISystem.h"

namespace ra {

void UiPointerBridge::frameBegin() {
  const Input& in = InputSystem::of(engine_);
  if (in.pointerDown() || in.pointerUp() || in.pointerHeld())
    UISystem::of(engine_).processPointer(in.pointerDown(), in.pointerUp(), in.pointerPosition());
}

}  // namespace ra
