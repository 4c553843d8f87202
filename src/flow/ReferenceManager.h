// Publishes itself as the static reference holder of the level.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/InstanceSlot.h"
#include "platform/core/Ref.h"

namespace ra {

class ReferenceManager : public Component {
 public:
  /// The live reference manager; not cleared when a scene goes.
  static InstanceSlot<ReferenceManager> rm;

  void onCreate() override { rm = this; }
};

}  // namespace ra
