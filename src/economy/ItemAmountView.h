// A component that shows item amounts: it refreshes when it is enabled and whenever an item
// collection changes, from its creation to its destruction, so a view of an unloaded scene is never
// called.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/Event.h"

namespace ra {

class ItemAmountView : public Component {
 public:
  /// Listens to Meta_ItemType::onCollectionChanged from now on.
  void onCreate() override;
  /// Refreshes, so what it shows is current.
  void onEnable() override { refresh(); }
  /// Stops listening.
  void onDestroy() override { changed_.disconnect(); }

 protected:
  /// Writes what the view shows from the current amounts.
  virtual void refresh() = 0;

 private:
  EventConnection changed_;
};

}  // namespace ra
