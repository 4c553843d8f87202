/*
 * Looks up the renderer once, keeps it in psr and gives it a randomly drawn material; repeated
 * calls may draw the same one again.
 */
#include "effects/Tesk_RandomParticleRenderMaterial.h"

#include "platform/core/Node.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSystemRenderer.h"

namespace ra {

void Tesk_RandomParticleRenderMaterial::RefreshMat() {
  if (!psr) psr = getComponent<ParticleSystemRenderer>();
  ParticleSystemRenderer* r = psr.get();
  if (!r || PFXMaterials.empty()) return;
  int i = Random::range(0, int(PFXMaterials.size()));
  r->setMaterial(PFXMaterials[size_t(i)]);
}

}  // namespace ra
