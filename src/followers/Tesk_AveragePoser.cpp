#include "followers/Tesk_AveragePoser.h"

#include "platform/core/Node.h"

namespace ra {

void Tesk_AveragePoser::onFrame() {
  // Items destroyed since the scene was built drop out of the average rather than count as the
  // origin.
  float x = 0, z = 0;
  int n = 0;
  for (const Ref<Node>& item : PosItems) {
    Node* node = item.get();
    if (!node) continue;
    Vector3 p = node->position();
    x += p.x;
    z += p.z;
    ++n;
  }
  if (n == 0) return;
  node().setPosition({x / float(n), 0, z / float(n)});
}

}  // namespace ra
