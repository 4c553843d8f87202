// Registers the rope simulation's components, its blueprint asset and control point struct with
// the type registry, under the field names scene files use.
#pragma once

namespace ra {

void registerRopeSimTypes();

}  // namespace ra
