// One skin's button on the skins panel: its name, a swatch of its shirt and what a press does
// ("WORN", "WEAR", or the cost in coins), the button coloured by the same. A press puts an owned
// skin on, or buys one the coins cover; too few coins buy nothing.
#pragma once
#include <memory>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Image;
class SkinCatalog;
class TextElement;

class Meta_SkinButton : public Component {
 public:
  std::shared_ptr<SkinCatalog> Catalog;
  /// The skin of this button (a SkinId of the catalog).
  int SkinId = 0;
  Ref<TextElement> name_text;
  Ref<TextElement> status_text;
  /// Shows the skin's shirt colour; may be absent.
  Ref<Image> swatch;
  /// The button's graphic, coloured by the state; may be absent.
  Ref<Image> buy_image;
  Color wornColor{0.1f, 0.5f, 0.22f, 1};
  Color ownedColor{0.13f, 0.4f, 0.6f, 1};
  Color affordableColor{0.45f, 0.3f, 0.85f, 1};
  Color unaffordableColor{0.36f, 0.38f, 0.45f, 1};

  /// Puts the skin on or buys it; bound to the button's click.
  void BuyOrWear();
  void UpdateDisplay();

  void onCreate() override;
  void onEnable() override { UpdateDisplay(); }
  void onDestroy() override;

 private:
  EventConnection coins_, skin_;
};

}  // namespace ra
