// The drawing side of a ParticleSystem: which materials its particles and trails are drawn with.
#pragma once
#include "platform/particles/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace ra {

/// How the particles of the ParticleSystem on the same node are drawn: its material slot is the
/// particles' material; trailMaterial is the material of particle trails.
class ParticleSystemRenderer : public Renderer {
 public:
  ParticleSystemRenderer() { castShadows = false; }
  MaterialRef trailMaterial;
  /// Additive blending (glows) instead of alpha blending.
  bool additive = false;
};

}  // namespace ra
