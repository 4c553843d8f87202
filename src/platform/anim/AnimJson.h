// Small readers shared by the clip and controller loaders: every failure names the file, the JSON
// pointer of the offending value and what was expected there.
// Private to platform/anim.
#pragma once
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/core/Result.h"
#include "platform/core/Vector.h"

namespace ra::animjson {

/// "<where>: <pointer>: expected <what>".
Error expected(const std::string& where, const std::string& pointer, const std::string& what);
/// A finite number at doc[key] (pointer is doc's own pointer), or the fallback when absent.
std::optional<float> number(const nlohmann::json& doc, const char* key, const std::string& pointer,
                            float fallback, const std::string& where, Error& err);
/// An array of three finite numbers.
std::optional<Vector3> vector3(const nlohmann::json& v, const std::string& pointer, const std::string& where,
                               Error& err);

}  // namespace ra::animjson
