// Where upgrade purchases are announced, and the plain cost/level record of the meta screen.
#pragma once
#include <functional>
#include <vector>

#include "economy/UpgradeInfo.h"
#include "platform/core/Event.h"

namespace ra {

class Meta_UpgradesCollection {
 public:
  /// Callback type of onUpgradeHappened: no arguments, no result.
  using UpgradeHappened = std::function<void()>;

  /// Raised after every change of an upgrade's level.
  static StaticEvent onUpgradeHappened;
  std::vector<UpgradeInfo> UpgradesInfo;

  void UpgradeExecured() { onUpgradeHappened.raise(); }
};

/// A cost and a level as designer data; it has no behaviour.
struct Meta_UpgradeObject {
  int Cost = 0;
  int Level = 0;
};

}  // namespace ra
