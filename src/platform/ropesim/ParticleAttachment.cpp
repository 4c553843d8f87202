/*
 * Maps an attachment's chosen rope end to a particle index, worked out on each call because the
 * particle count can change.
 */
#include "platform/ropesim/ParticleAttachment.h"

#include "platform/core/Node.h"
#include "platform/ropesim/Rope.h"

namespace ra {

int ParticleAttachment::particleIndex() const {
  const Rope* rope = hasNode() ? getComponent<Rope>() : nullptr;
  if (!rope || rope->particleCount() == 0) return -1;
  return particleGroup == ParticleGroup::First ? 0 : rope->particleCount() - 1;
}

}  // namespace ra
