// A text on the user interface showing one item type's amount between a prefix and a suffix,
// refreshed whenever any item type changes.
#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace ra {

class Meta_ItemType;
class TextElement;

class Meta_UICounterForItems : public Component {
 public:
  std::string prefix;
  std::string suffix;
  /// Where the amount is shown.
  Ref<TextElement> _text;
  /// The item type shown.
  std::shared_ptr<Meta_ItemType> _itemType;

  /// Reads the stored amount and writes prefix + amount + suffix.
  void UpdateCounter();

  void onCreate() override;
  void onEnable() override;
  void onDestroy() override;

 private:
  // Kept from creation to destruction, so a counter of an unloaded scene is never called.
  EventConnection changed_;
};

}  // namespace ra
