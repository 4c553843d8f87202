/*
 * Builds the table of key names on first use and hands out views of it, in the order that keyIndex
 * computes: letters 0 to 25, digits 26 to 35, function keys 36 to 47, then the named keys.
 */
#include "platform/input/KeyNames.h"

#include <string>
#include <vector>

namespace ra {
namespace {

struct KeyTable {
  std::vector<std::string> storage;
  std::vector<std::string_view> names;

  KeyTable() {
    for (char c = 'a'; c <= 'z'; ++c) storage.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) storage.emplace_back(1, c);
    for (int i = 1; i <= keynames::kFunctionKeys; ++i) storage.push_back("f" + std::to_string(i));
    for (std::string_view n : keynames::kNamed) storage.emplace_back(n);
    // The views are taken only once `storage` is full, because its growth could move the strings
    // and leave earlier views dangling.
    names.assign(storage.begin(), storage.end());
  }
};

const KeyTable& table() {
  static const KeyTable t;
  return t;
}

// The header's lookup and this table must agree on every index.
static_assert(keyIndex("a") == 0 && keyIndex("9") == 35 && keyIndex("f1") == 36 && keyIndex("f12") == 47);
static_assert(keyIndex("space") == keynames::kFirstNamed && keyIndex("f13") < 0 && keyIndex("f0") < 0);

}  // namespace

std::span<const std::string_view> keyNames() { return table().names; }

int keyCount() { return static_cast<int>(table().names.size()); }

}  // namespace ra
