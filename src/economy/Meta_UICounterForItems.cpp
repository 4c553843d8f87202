/*
 * Turns the stored amount into text; without an item type the counter shows 0.
 */
#include "economy/Meta_UICounterForItems.h"

#include "economy/Meta_ItemType.h"
#include "platform/ui/TextElement.h"

namespace ra {

void Meta_UICounterForItems::UpdateCounter() {
  int amount = _itemType ? _itemType->GetValue() : 0;
  if (TextElement* text = _text.get()) text->text = prefix + std::to_string(amount) + suffix;
}

}  // namespace ra
