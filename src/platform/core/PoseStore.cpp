#include "platform/core/PoseStore.h"

#include "platform/core/Node.h"

namespace ra {

NodePose* PoseStore::take(Node& node) {
  NodePose* p = slots_.take();
  // A reused slot keeps its generation, so refs to its last node stay gone.
  uint32_t generation = p->generation;
  *p = NodePose{};
  p->generation = generation;
  p->node = &node;
  return p;
}

void PoseStore::give(NodePose* pose) {
  ++pose->generation;
  pose->node = nullptr;
  slots_.give(pose);
}

void PoseStore::childrenChanged(Node& node) { node.markChildrenPoseDirty(); }

}  // namespace ra
