// Parsing of data files with the checks the JSON library leaves out: a key given twice in one
// object (the library keeps the last silently), a number beyond a double ("1e999"), and nesting
// deeper than kMaxJsonDepth (so nothing that walks the value later can run out of stack).
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/Result.h"

namespace ra {

/// Objects and lists nested deeper than this are refused (a scene node takes two levels).
inline constexpr int kMaxJsonDepth = 256;

/// The value of a file's text; the error reads `FILE: invalid JSON at line L, column C: reason`
/// or `FILE: /json/pointer: what`.
Result<nlohmann::json> parseStrictJson(const std::string& text, const std::string& file);

}  // namespace ra
