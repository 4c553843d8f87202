// The persistent store as the economy reaches it. Item and upgrade types are data assets shared
// by every scene and hold no engine, so they read and write through the live one.
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/store/Store.h"

namespace ra {

class StoreSystem;

/// The live engine's store, or null when no engine runs (checking assets offline).
StoreSystem* economyStore();
/// The store of the live engine with this id (Engine::id); the current engine's when that one is
/// gone or the id is 0.
StoreSystem* economyStore(uint64_t engineId);
/// The stored integer under key, fallback when absent or when no engine runs.
int storedInt(std::string_view key, int fallback = 0);
/// Stores value under key; does nothing when no engine runs.
void storeInt(std::string_view key, int value);
/// A sum kept inside the store's int range instead of wrapping.
int saturatedInt(int64_t value);

}  // namespace ra
