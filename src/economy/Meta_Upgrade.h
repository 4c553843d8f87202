// One button of the meta screen: shows the level owned (out of the last), what it and the next
// level grant, and the next level's cost on a buy button coloured by whether the player can afford
// it ("MAX" once every level is owned); buys that level when pressed, if the cost item's amount
// covers it.
#pragma once
#include <memory>
#include <string>

#include "economy/ItemAmountView.h"
#include "platform/core/Color.h"
#include "platform/core/Ref.h"

namespace ra {

class Image;
class Meta_UpgradeType;
class Node;
class TextElement;

class Meta_Upgrade : public ItemAmountView {
 public:
  /// Shows the next level's cost, or "MAX".
  Ref<TextElement> Cost_text;
  /// Shows "LEVEL ", the owned level's number, " OF " and the last level's.
  Ref<TextElement> level_text;
  /// The upgrade this button buys.
  std::shared_ptr<Meta_UpgradeType> _UpgradeType;
  /// Shows the owned level's Reward and the next one's ("+0.5 -> +1 REACH"); may be absent.
  Ref<TextElement> effect_text;
  /// What a Reward is of, after the numbers (" REACH").
  std::string effectSuffix;
  /// The buy button's graphic, coloured by affordability; may be absent.
  Ref<Image> buy_image;
  /// The cost item's icon beside the cost, hidden at "MAX"; may be absent.
  Ref<Node> cost_icon;
  /// Buy button colours: the next level is affordable, too dear, or there is none left.
  Color affordableColor{0.1f, 0.5f, 0.22f, 1};
  Color unaffordableColor{0.36f, 0.38f, 0.45f, 1};
  Color maxedColor{0.5f, 0.38f, 0.1f, 1};

  Meta_UpgradeType* UpgradeType() const { return _UpgradeType.get(); }
  /// Buys the next level if affordable; bound to the button's click.
  void CheckAndUpgrade();
  /// Writes the owned level, the effect, the cost and the affordability into the screen.
  void UpdateDisplay();
  /// Every level is owned: nothing is left to buy.
  bool maxed() const;
  /// The cost item's amount covers the next level.
  bool affordable() const;

  /// Loads the upgrade's unlocked levels for this engine, then listens as every view does.
  void onCreate() override;

 protected:
  void refresh() override { UpdateDisplay(); }
};

}  // namespace ra
