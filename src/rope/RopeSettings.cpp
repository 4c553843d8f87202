#include "rope/RopeSettings.h"

#include "platform/core/Node.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"

namespace ra {

void RopeSettings::SetRopeData() {
  Rope* r = rope.get();
  if (!r) return;
  r->removeFromSolver();
  // The blueprint object itself, shared with every rope made from it: the values take effect at
  // its next generation.
  if (const auto& bp = r->blueprint()) {
    bp->thickness = RopeBlueprintThickness;
    bp->resolution = RopeResoluion;
  }
  r->selfCollisions = RopeSelfCollisions;
  r->surfaceCollisions = RopeSurfaceCollisions;
  if (auto* tube = r->node().getComponent<RopeExtrudedRenderer>()) tube->thicknessScale = RopeMeshThickessScale;
  r->node().layer = RopeLayer;
  // A rope that is disabled joins its solver when it is enabled again.
  if (r->isActiveAndEnabled()) r->addToSolver();
}

}  // namespace ra
