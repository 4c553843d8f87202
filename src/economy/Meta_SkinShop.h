// The skins panel, opened from the meta screen over it and closed back to it; shows the coins
// the skins are bought with.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Node;
class TextElement;

class Meta_SkinShop : public Component {
 public:
  /// The panel (inactive at the start).
  Ref<Node> SkinsCanvas;
  /// Shows the stored coins ("120 COINS").
  Ref<TextElement> coins_text;

  void OpenSkins();
  void CloseSkins();
  void UpdateCoins();

  void onCreate() override;
  void onDestroy() override;

 private:
  EventConnection coins_;
};

}  // namespace ra
