/*
 * Overwrites the engine's shared time scale; no earlier value is restored.
 */
#include "flow/SlowmoToggler.h"

#include "platform/core/Engine.h"

namespace ra {

void SlowmoToggler::Slowmo(bool slowmo) { engine().time().timeScale = slowmo ? 0.25f : 1.0f; }

}  // namespace ra
