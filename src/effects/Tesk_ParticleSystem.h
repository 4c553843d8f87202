// Names the particle systems of a pooled effect that the palette recolours: their renderer (and
// trail) material, or their start colour. The secondary lists are designer data only.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class ParticleSystem;

class Tesk_ParticleSystem : public Component {
 public:
  std::vector<Ref<ParticleSystem>> MaterialsToChange;
  std::vector<Ref<ParticleSystem>> SecondaryMaterialsToChange;
  std::vector<Ref<ParticleSystem>> ColorsToChange;
  std::vector<Ref<ParticleSystem>> SecondaryColorsToChange;
};

}  // namespace ra
