// The persistent store as the economy reaches it. Item and upgrade types are data assets shared
// by every scene and hold no engine, so they read and write through the live one.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "platform/store/Store.h"

namespace ra {

class StoreSystem;

/// The live engine's store, or null when no engine runs (checking assets offline).
StoreSystem* economyStore();
/// The stored integer under key, fallback when absent or when no engine runs.
int storedInt(std::string_view key, int fallback = 0);
/// Stores value under key; does nothing when no engine runs.
void storeInt(std::string_view key, int value);
/// Stores every write in one commit (all kept or none); true when it was kept or no engine runs.
bool storeTogether(std::initializer_list<StoreWrite> writes);
/// A sum kept inside the store's int range instead of wrapping.
int saturatedInt(int64_t value);

}  // namespace ra
