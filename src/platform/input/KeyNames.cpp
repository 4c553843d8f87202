#include "platform/input/KeyNames.h"

#include <string>
#include <vector>

namespace ra {
namespace {

const char* const kNamedKeys[] = {
    "space",           "return",        "escape",        "backspace",   "tab",
    "delete",          "insert",        "home",          "end",         "page up",
    "page down",       "left",          "right",         "up",          "down",
    "left shift",      "right shift",   "left ctrl",     "right ctrl",  "left alt",
    "right alt",       "backquote",     "minus",         "equals",      "left bracket",
    "right bracket",   "backslash",     "semicolon",     "quote",       "comma",
    "period",          "slash",         "keypad enter",  "keypad plus", "keypad minus",
    "keypad multiply", "keypad divide", "keypad period", "caps lock",   "pause"};

// Letters, digits and function keys first, so their indices are easy to reason about.
struct KeyTable {
  std::vector<std::string> storage;
  std::vector<std::string_view> names;

  KeyTable() {
    for (char c = 'a'; c <= 'z'; ++c) storage.emplace_back(1, c);
    for (char c = '0'; c <= '9'; ++c) storage.emplace_back(1, c);
    for (int i = 1; i <= 12; ++i) storage.push_back("f" + std::to_string(i));
    for (const char* n : kNamedKeys) storage.emplace_back(n);
    names.assign(storage.begin(), storage.end());
  }
};

const KeyTable& table() {
  static const KeyTable t;
  return t;
}

}  // namespace

int keyIndex(std::string_view name) {
  const std::vector<std::string_view>& names = table().names;
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::span<const std::string_view> keyNames() { return table().names; }

int keyCount() { return static_cast<int>(table().names.size()); }

}  // namespace ra
