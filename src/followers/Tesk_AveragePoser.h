// Places its node at the average ground position (height 0) of a list of nodes, each frame.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;

class Tesk_AveragePoser : public Component {
 public:
  std::vector<Ref<Node>> PosItems;

  void onFrame() override;
};

}  // namespace ra
