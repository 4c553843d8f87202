// One kind of collectable currency (gems, keys): its amount lives in the persistent store under
// its name, unclamped. Every change of any item type raises one shared static event, which the
// counters and the upgrade buttons listen to.
#pragma once
#include <functional>
#include <string>

#include "platform/core/Event.h"

namespace ra {

class Meta_ItemType {
 public:
  /// Callback type of onCollectionChanged: no arguments, no result.
  using CollectionChanged = std::function<void()>;

  /// The item's name and its key in the persistent store.
  std::string ItemName;
  /// The amount last read from or written to the store.
  int CurrentValue = 0;
  /// Raised after every change of any item type's amount.
  static StaticEvent onCollectionChanged;

  void AddValue(int valueAdd);
  /// May leave a negative amount; purchases check the amount first.
  void DeductValue(int valueSubtract);
  /// The stored amount (0 when absent), also kept in CurrentValue.
  int GetValue();

  /// The stored amount less valueSubtract, saturated; for a caller that stores it together with
  /// other keys and then calls noteStored.
  int amountAfterDeducting(int valueSubtract) const;
  /// Takes an amount the caller has stored under ItemName and raises onCollectionChanged.
  void noteStored(int value);

 private:
  void write(int64_t value);
};

}  // namespace ra
