/*
 * Keeps amounts in the store and uses CurrentValue only as a copy of the last one seen. Changes go
 * through write(), or through amountAfterDeducting and noteStored around a caller's own commit.
 */
#include "economy/Meta_ItemType.h"

#include "economy/EconomyStore.h"

namespace ra {

StaticEvent Meta_ItemType::onCollectionChanged;

void Meta_ItemType::AddValue(int valueAdd) { write(int64_t{storedInt(ItemName)} + valueAdd); }

void Meta_ItemType::DeductValue(int valueSubtract) { write(int64_t{storedInt(ItemName)} - valueSubtract); }

int Meta_ItemType::GetValue() {
  CurrentValue = storedInt(ItemName);
  return CurrentValue;
}

int Meta_ItemType::amountAfterDeducting(int valueSubtract) const {
  // Unclamped by design, but a sum past the int range saturates instead of wrapping.
  return saturatedInt(int64_t{storedInt(ItemName)} - valueSubtract);
}

void Meta_ItemType::noteStored(int value) {
  CurrentValue = value;
  onCollectionChanged.raise();
}

// Stores before raising the event, so a listener that calls GetValue reads the new amount.
void Meta_ItemType::write(int64_t value) {
  const int amount = saturatedInt(value);
  storeInt(ItemName, amount);
  noteStored(amount);
}

}  // namespace ra
