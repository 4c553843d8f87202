#include "platform/input/InputSystem.h"

namespace ra {

void InputSystem::frameBegin() {
  // Sources see the clock of the frame being started, so events at t land in the first frame
  // whose time reaches t.
  double now = engine_.time().unscaledTime;
  for (auto& s : sources_) s->pump(input_, now);
  input_.beginFrame(engine_.time().unscaledDeltaTime);
}

}  // namespace ra
