// Who hears contact and trigger notifications. A node that is inactive, or destroyed (itself or an
// ancestor), hears nothing more once it has gone: not the rest of the step's notifications, nor an
// end for the pairs it leaves. The notification in which it goes still reaches all its components
// (a body's impact sound beside the brain that the impact kills). The other side of each pair
// keeps its own calls.
#pragma once
#include "platform/core/Node.h"

namespace ra {

inline bool hearsPhysicsNotifications(const Node& n) {
  if (!n.activeInHierarchy()) return false;
  // A destroyed node stays active until the end of the frame; its flag is on it or an ancestor.
  for (const Node* p = &n; p; p = p->parent())
    if (p->destroyQueued()) return false;
  return true;
}

}  // namespace ra
