// Makes upgrades change play from data alone: when a level starts, each listed upgrade's Effect
// applies its reached level's Reward to the named field of the level (see UpgradeEffect.h), once
// per target component. A target the level lacks is one warning and no change.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Meta_UpgradeType;

class LevelUpgradeEffects : public Component {
 public:
  /// The upgrades whose effects this level gets; one without an Effect is skipped.
  std::vector<std::shared_ptr<Meta_UpgradeType>> upgrades;

  /// Applies every listed upgrade to the level, skipping a target that already has its Reward.
  void ApplyEffects();

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  /// The component the effect names in this level (the first on its node of that type or a type
  /// derived from it); null with a warning when the level has no such node or component.
  Component* target(const Meta_UpgradeType& type) const;
  void apply(Meta_UpgradeType& type, Ref<Component>& applied) const;

  EventConnection started_;
  std::vector<Ref<Component>> applied_;  // per upgrade, the target that got its Reward
};

}  // namespace ra
