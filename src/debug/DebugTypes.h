// Registration of the debug folder's component types with the data registry.
#pragma once

namespace ra {

/// Registers the debug components by the names scene files use. Idempotent.
void registerDebugTypes();

}  // namespace ra
