// Registration of the render components and the material asset with the type registry, by the
// names scene and asset files use.
#pragma once

namespace ra {

/// Registers Material (asset), MeshRenderer, OutlineRenderer, DirectionalLight, LineRenderer,
/// TrailRenderer, ParticleSystem, ParticleSystemRenderer and their enums and structs. Call once at
/// start-up.
void registerRenderTypes();

}  // namespace ra
