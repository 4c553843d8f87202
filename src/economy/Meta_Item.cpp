/*
 * Hides the pickup's node first and credits its type second, so a pickup without a type still
 * disappears and logs an error.
 */
#include "economy/Meta_Item.h"

#include "economy/Meta_ItemType.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"

namespace ra {

void Meta_Item::PickUpItem(std::shared_ptr<Meta_ItemCollection>) {
  node().setActive(false);
  if (Meta_ItemType* type = ItemType()) {
    type->AddValue(Value);
  } else {
    Log::error("Meta_Item on \"" + node().path() + "\" has no _itemType");
  }
}

}  // namespace ra
