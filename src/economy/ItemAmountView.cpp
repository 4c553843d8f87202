/*
 * Subscribes in onCreate rather than onEnable, so a disabled view still refreshes.
 */
#include "economy/ItemAmountView.h"

#include "economy/Meta_ItemType.h"

namespace ra {

void ItemAmountView::onCreate() {
  changed_ = EventConnection(Meta_ItemType::onCollectionChanged, [this] { refresh(); });
}

}  // namespace ra
