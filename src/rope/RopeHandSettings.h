// Holds the rope and the solver of the player's arm and starts the arm's build when created.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ra {

class Rope;
class RopeHandLogic;
class RopeSolver;

class RopeHandSettings : public Component {
 public:
  Ref<RopeSolver> solver;
  Ref<Rope> rope;
  /// The controller whose build starts when this component is created.
  Ref<RopeHandLogic> rhl;

  void onCreate() override;
};

}  // namespace ra
