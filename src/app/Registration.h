// Registers every component, asset and struct type that scene and data files may name.
#pragma once

namespace ra {

/// Idempotent: registers once per process.
void registerAllTypes();

}  // namespace ra
