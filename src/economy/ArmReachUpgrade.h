// Makes the arm-reach upgrade matter: when a level starts, the current level's Reward of the
// upgrade is added to the rope arm's reach (MaxRhLengthAdd) once for that level's arm.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Meta_UpgradeType;
class RopeHandLogic;

class ArmReachUpgrade : public Component {
 public:
  std::shared_ptr<Meta_UpgradeType> upgrade;

  /// Adds the current Reward to the level's arm, unless that arm already has it.
  void ApplyToArm();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  EventConnection started_;
  Ref<RopeHandLogic> applied_;
};

}  // namespace ra
