// A pickup placed in a level: picking it up hides it and adds its value to its item type. Picked
// up through editor-wired events (a trigger relay, a button).
#pragma once
#include <memory>

#include "platform/core/Component.h"

namespace ra {

class Meta_ItemCollection;
class Meta_ItemType;

class Meta_Item : public Component {
 public:
  /// Amount given when picked up.
  int Value = 1;
  /// The kind of item.
  std::shared_ptr<Meta_ItemType> _itemType;

  Meta_ItemType* ItemType() const { return _itemType.get(); }
  /// Hides this pickup's node and adds Value to its type; the collection is not changed.
  void PickUpItem(std::shared_ptr<Meta_ItemCollection> ItemCollector);
};

}  // namespace ra
