// Gives a particle effect a material picked at random from a list before its first frame. A
// pooled effect keeps that pick across reuses unless RefreshMat is called again.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"

namespace ra {

class ParticleSystemRenderer;

class Tesk_RandomParticleRenderMaterial : public Component {
 public:
  std::vector<MaterialRef> PFXMaterials;
  /// The renderer whose material is set; the one on this node when empty.
  Ref<ParticleSystemRenderer> psr;

  /// Picks one of PFXMaterials for psr; nothing without a renderer or materials.
  void RefreshMat();
  void onFirstFrame() override { RefreshMat(); }
};

}  // namespace ra
