// One button of the meta screen: shows the next level's cost and number of its upgrade and buys
// that level when pressed, if the cost item's amount covers it.
#pragma once
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Meta_UpgradeType;
class TextElement;

class Meta_Upgrade : public Component {
 public:
  /// Shows the next level's cost.
  Ref<TextElement> Cost_text;
  /// Shows "LEVEL " and the next level's number.
  Ref<TextElement> level_text;
  /// The upgrade this button buys.
  std::shared_ptr<Meta_UpgradeType> _UpgradeType;

  Meta_UpgradeType* UpgradeType() const { return _UpgradeType.get(); }
  /// Buys the next level if affordable; bound to the button's click.
  void CheckAndUpgrade();
  /// Writes the next level's cost and number into the texts.
  void UpdateDisplay();

  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  EventConnection changed_;
};

}  // namespace ra
