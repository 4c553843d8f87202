/*
 * Keeps a flat list of collected types and counts one type by scanning it.
 */
#include "economy/Meta_ItemCollection.h"

#include <algorithm>

#include "economy/Meta_Item.h"

namespace ra {

StaticEvent Meta_ItemCollection::onCollectionChanged;

void Meta_ItemCollection::Add(const Meta_Item& item) {
  _CollectedItems.push_back(item._itemType);
  onCollectionChanged.raise();
}

int Meta_ItemCollection::CountOf(const Meta_ItemType* itemType) const {
  // Compares pointers, not names; a null itemType counts the entries added from items without a
  // type.
  return int(std::count_if(_CollectedItems.begin(), _CollectedItems.end(),
                           [itemType](const auto& entry) { return entry.get() == itemType; }));
}

}  // namespace ra
