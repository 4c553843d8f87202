// Keyboard keys are addressed by lower-case names ("a", "7", "space", "left", "f1"), the same
// names in code, in scripted input files and in the project's axis settings. A key index is the
// key's position in the fixed name table; it is stable for the whole run.
#pragma once
#include <span>
#include <string_view>

namespace ra {

/// Index of a key name in the table, or -1 when the name is not a key.
int keyIndex(std::string_view name);

/// True when `name` is one of the key names.
inline bool isKeyName(std::string_view name) { return keyIndex(name) >= 0; }

/// Every key name, in index order.
std::span<const std::string_view> keyNames();

/// Number of keys in the table.
int keyCount();

}  // namespace ra
