/*
 * Passes writes and deletions to the current backend and logs its last error when one fails, since
 * callers get no result to check.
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

}  // namespace ra
