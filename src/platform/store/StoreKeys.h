// The store keys the game reads, each with what reads it, registered with the component types and
// services that read them: `ropearm store set` warns about a key no one reads (a typo stores
// silently otherwise). Keys named by data assets (an item's or upgrade's name) are found by the
// command from the loaded assets.
#pragma once
#include <map>
#include <string>
#include <string_view>

namespace ra {

/// Notes that `reader` (a type name) reads `key`; registering a key again keeps the first reader.
void registerStoreKey(std::string_view key, std::string_view reader);
/// Every registered key with its reader.
const std::map<std::string, std::string, std::less<>>& registeredStoreKeys();

}  // namespace ra
