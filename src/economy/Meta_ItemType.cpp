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

void Meta_ItemType::write(int64_t value) {
  // Unclamped by design, but a sum past the int range saturates instead of wrapping.
  CurrentValue = saturatedInt(value);
  storeInt(ItemName, CurrentValue);
  onCollectionChanged.raise();
}

}  // namespace ra
