// The store keys the game knows: those its component types and services register, and those the
// data assets name (an item type's ItemName, an upgrade type's UpgradeName, a skin's ownership).
#pragma once
#include <map>
#include <optional>
#include <string>

namespace ra {

/// Every known key with what reads it ("GameManager", "data/economy/gems.json").
std::map<std::string, std::string> knownStoreKeys();

/// The warning for a key the game does not know, naming the nearest known keys; none for a known one.
std::optional<std::string> unknownStoreKeyWarning(const std::string& key);

}  // namespace ra
