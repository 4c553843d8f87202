// The item types collected during the run, one entry per Add (duplicates allowed). Held in memory
// only: the list starts as authored and is never stored.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Event.h"

namespace ra {

class Meta_Item;
class Meta_ItemType;

class Meta_ItemCollection {
 public:
  /// Callback type of onCollectionChanged: no arguments, no result.
  using CollectionChanged = std::function<void()>;

  /// Raised after each Add (the collection's own event, not the item types').
  static StaticEvent onCollectionChanged;
  std::vector<std::shared_ptr<Meta_ItemType>> _CollectedItems;

  /// Appends the item's type.
  void Add(const Meta_Item& item);
  /// Entries that are the same asset as itemType.
  int CountOf(const Meta_ItemType* itemType) const;
};

}  // namespace ra
