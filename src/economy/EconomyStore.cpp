/*
 * Looks the engine up on each call instead of keeping a store pointer, so reads give the fallback
 * and writes do nothing when no engine runs.
 */
#include "economy/EconomyStore.h"

#include <algorithm>
#include <limits>

#include "platform/core/Engine.h"
#include "platform/store/StoreSystem.h"

namespace ra {

StoreSystem* economyStore() {
  Engine* engine = Engine::current();
  return engine ? &engine->subsystem<StoreSystem>() : nullptr;
}

StoreSystem* economyStore(uint64_t engineId) {
  // Id 0 skips the lookup; an id not found falls through to the current engine, whose store may be
  // null.
  if (Engine* owner = engineId ? Engine::find(engineId) : nullptr) return &owner->subsystem<StoreSystem>();
  return economyStore();
}

int storedInt(std::string_view key, int fallback) {
  StoreSystem* store = economyStore();
  return store ? store->getInt(key, fallback) : fallback;
}

void storeInt(std::string_view key, int value) {
  if (StoreSystem* store = economyStore()) store->setInt(key, value);
}

int saturatedInt(int64_t value) {
  constexpr int64_t lo = std::numeric_limits<int>::min();
  constexpr int64_t hi = std::numeric_limits<int>::max();
  // 2147483648 comes back as 2147483647.
  return static_cast<int>(std::clamp(value, lo, hi));
}

}  // namespace ra
