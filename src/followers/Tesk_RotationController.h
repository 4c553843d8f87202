// Copies another node's world rotation onto its node, each frame.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;

class Tesk_RotationController : public Component {
 public:
  Ref<Node> toFollowRotator;

  void onFrame() override;
};

}  // namespace ra
