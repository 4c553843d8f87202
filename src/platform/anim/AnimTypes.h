// Registration of the animation types with the type registry, by the names data files use.
#pragma once

namespace ra {

/// Registers the clip and controller data assets and the Animator component. Idempotent.
void registerAnimTypes();

}  // namespace ra
