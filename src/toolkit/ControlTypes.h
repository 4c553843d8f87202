// Registration of the toolkit's controls (pull controls, movement modules, pointer display) with
// the data registry.
#pragma once

namespace ra {

/// Registers the control components by the names scene files use. Idempotent.
void registerControlTypes();

}  // namespace ra
