// A text on the user interface showing one item type's amount between a prefix and a suffix,
// refreshed whenever any item type changes.
#pragma once
#include <memory>
#include <string>

#include "economy/ItemAmountView.h"
#include "platform/core/Ref.h"

namespace ra {

class Meta_ItemType;
class TextElement;

class Meta_UICounterForItems : public ItemAmountView {
 public:
  std::string prefix;
  std::string suffix;
  /// Where the amount is shown.
  Ref<TextElement> _text;
  /// The item type shown.
  std::shared_ptr<Meta_ItemType> _itemType;

  /// Reads the stored amount and writes prefix + amount + suffix.
  void UpdateCounter();

 protected:
  void refresh() override { UpdateCounter(); }
};

}  // namespace ra
