/*
 * Forwards each write to the current backend and turns a failure into one error line that names
 * the key and the backend's lastError.
 */
#include "platform/store/StoreSystem.h"

#include <string>

#include "platform/core/Log.h"

namespace ra {

void StoreSystem::setInt(std::string_view key, int value) {
  if (!store_->setInt(key, value))
    Log::error("store: could not write \"" + std::string(key) + "\": " + store_->lastError());
}

void StoreSystem::deleteKey(std::string_view key) {
  if (!store_->deleteKey(key))
    Log::error("store: could not delete \"" + std::string(key) + "\": " + store_->lastError());
}

bool StoreSystem::commit(std::span<const StoreWrite> writes) {
  if (store_->commit(writes)) return true;
  std::string keys;
  // The comma goes in only once keys has text, so writes to a and b read "a", "b".
  for (const StoreWrite& write : writes) keys += (keys.empty() ? "\"" : ", \"") + write.key + "\"";
  Log::error("store: could not write " + keys + " (none of them was kept): " + store_->lastError());
  return false;
}

}  // namespace ra
