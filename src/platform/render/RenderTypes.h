// Registration of the render components and the material asset with the type registry, by the
// names scene and asset files use.
#pragma once

namespace ra {

/// Registers Material (asset), MeshRenderer, OutlineRenderer, DirectionalLight, LineRenderer,
/// TrailRenderer, ParticleSystemRenderer and their enums and structs, and the particle simulation's
/// types before them (registerParticleTypes). Call once at start-up.
void registerRenderTypes();

}  // namespace ra
