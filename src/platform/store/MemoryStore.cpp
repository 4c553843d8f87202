/*
 * Keeps the values in a sorted map, with commit built on the same setInt and deleteKey that serve
 * single writes.
 */
#include "platform/store/MemoryStore.h"

namespace ra {

int MemoryStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

bool MemoryStore::setInt(std::string_view key, int value) {
  auto it = values_.find(key);
  // The key is copied into a std::string only when it is new; an existing entry is overwritten in
  // place.
  if (it == values_.end()) {
    values_.emplace(std::string(key), value);
  } else {
    it->second = value;
  }
  return true;
}

bool MemoryStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

// Deleting an absent key also counts as success.
bool MemoryStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it != values_.end()) values_.erase(it);
  return true;
}

bool MemoryStore::commit(std::span<const StoreWrite> writes) {
  // Nothing here can fail part way, so applying one by one is all or nothing.
  for (const StoreWrite& write : writes) {
    // A write without a value is a deletion. Writes apply in order, so the last one for a repeated
    // key wins.
    if (write.value) {
      setInt(write.key, *write.value);
    } else {
      deleteKey(write.key);
    }
  }
  return true;
}

bool MemoryStore::deleteAll() {
  values_.clear();
  return true;
}

std::vector<std::pair<std::string, int>> MemoryStore::list() const {
  // Copies the entries in key order, so later writes leave the returned list unchanged.
  return {values_.begin(), values_.end()};
}

}  // namespace ra
