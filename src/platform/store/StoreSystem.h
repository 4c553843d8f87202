// The engine's persistent store service. Game code reads and writes integers through it; a failed
// write is logged (the store keeps working in memory for the rest of the run where it can).
#pragma once
#include <initializer_list>
#include <memory>
#include <span>
#include <string_view>

#include "platform/core/Engine.h"
#include "platform/core/Subsystem.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/Store.h"

namespace ra {

class StoreSystem : public Subsystem {
 public:
  explicit StoreSystem(Engine&) : store_(std::make_unique<MemoryStore>()) {}
  int order() const override { return serviceOrder(ServiceSlot::Store); }
  /// Replaces the backend (the app opens the save folder's file here).
  void setStore(std::unique_ptr<Store> store) { store_ = std::move(store); }
  Store& store() { return *store_; }

  int getInt(std::string_view key, int defaultValue = 0) const { return store_->getInt(key, defaultValue); }
  void setInt(std::string_view key, int value);
  bool hasKey(std::string_view key) const { return store_->hasKey(key); }
  void deleteKey(std::string_view key);
  /// Several writes that belong together (a purchase's level and payment): all kept or none, see
  /// Store::commit. A failure is logged; the caller undoes what it changed in memory.
  bool commit(std::span<const StoreWrite> writes);
  bool commit(std::initializer_list<StoreWrite> writes) { return commit({writes.begin(), writes.size()}); }

 private:
  std::unique_ptr<Store> store_;
};

}  // namespace ra
