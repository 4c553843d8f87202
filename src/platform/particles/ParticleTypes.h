// Registration of the particle simulation's component, its modules and enums with the type
// registry, by the names scene files use.
#pragma once

namespace ra {

/// Registers ParticleSystem, its module structs and enums. Safe to call more than once.
void registerParticleTypes();

}  // namespace ra
