// Keyboard keys are addressed by lower-case names ("a", "7", "space", "left", "f1"), the same
// names in code, in scripted input files and in the project's axis settings. A key index is the
// key's position in the fixed name table; it is stable for the whole run. The lookup lives in this
// header so that data loaders can check key names without linking the input layer.
#pragma once
#include <span>
#include <string_view>

namespace ra {

namespace keynames {
/// Keys with word names, in index order after the letters, digits and function keys.
inline constexpr std::string_view kNamed[] = {
    "space",           "return",        "escape",        "backspace",   "tab",
    "delete",          "insert",        "home",          "end",         "page up",
    "page down",       "left",          "right",         "up",          "down",
    "left shift",      "right shift",   "left ctrl",     "right ctrl",  "left alt",
    "right alt",       "backquote",     "minus",         "equals",      "left bracket",
    "right bracket",   "backslash",     "semicolon",     "quote",       "comma",
    "period",          "slash",         "keypad enter",  "keypad plus", "keypad minus",
    "keypad multiply", "keypad divide", "keypad period", "caps lock",   "pause"};
inline constexpr int kLetters = 26, kDigits = 10, kFunctionKeys = 12;
inline constexpr int kFirstNamed = kLetters + kDigits + kFunctionKeys;
}  // namespace keynames

/// Index of a key name in the table, or -1 when the name is not a key. Letters, digits and
/// function keys come first, so their indices are easy to reason about.
constexpr int keyIndex(std::string_view name) {
  using namespace keynames;
  if (name.size() == 1 && name[0] >= 'a' && name[0] <= 'z') return name[0] - 'a';
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9') return kLetters + (name[0] - '0');
  if (name.size() >= 2 && name.size() <= 3 && name[0] == 'f' && name[1] >= '1' && name[1] <= '9') {
    int n = name[1] - '0';
    if (name.size() == 3) n = name[2] >= '0' && name[2] <= '9' && n == 1 ? 10 + (name[2] - '0') : 0;
    if (n >= 1 && n <= kFunctionKeys) return kLetters + kDigits + n - 1;
  }
  for (int i = 0; i < int(std::size(kNamed)); ++i)
    if (kNamed[i] == name) return kFirstNamed + i;
  return -1;
}

/// True when `name` is one of the key names.
constexpr bool isKeyName(std::string_view name) { return keyIndex(name) >= 0; }

/// Every key name, in index order.
std::span<const std::string_view> keyNames();

/// Number of keys in the table.
int keyCount();

}  // namespace ra
