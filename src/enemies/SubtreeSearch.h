// Lookups below a node that is being created. A node's creation hook runs before its descendants
// learn that they are active, so "active" here means every node from the root down is active by
// itself, whatever the hierarchy flags say at that moment.
#pragma once
#include <vector>

#include "platform/core/Node.h"

namespace ra {

/// True when node and every ancestor up to (and including) root is active by itself.
inline bool activeSelfUpTo(const Node& node, const Node& root) {
  for (const Node* n = &node; n; n = n->parent()) {
    if (!n->activeSelf()) return false;
    if (n == &root) return true;
  }
  return false;
}

/// Every T on root or below it on a self-active path, in hierarchy order.
template <class T>
std::vector<T*> activeInSubtree(const Node& root) {
  std::vector<T*> out;
  for (T* t : root.getComponentsInChildren<T>(true))
    if (activeSelfUpTo(t->node(), root)) out.push_back(t);
  return out;
}

}  // namespace ra
