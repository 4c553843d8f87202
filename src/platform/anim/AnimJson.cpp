/*
 * Reads checked numbers and vectors out of JSON, reporting a failure as an empty optional with err
 * filled in. On success err is left untouched, so callers test the optional.
 */
#include "platform/anim/AnimJson.h"

#include <cmath>

namespace ra::animjson {

Error expected(const std::string& where, const std::string& pointer, const std::string& what) {
  return makeError(where + ": " + (pointer.empty() ? std::string("/") : pointer) + ": expected " + what);
}

std::optional<float> number(const nlohmann::json& doc, const char* key, const std::string& pointer,
                            float fallback, const std::string& where, Error& err) {
  auto it = doc.find(key);
  // Only a missing key gives the fallback, which is returned unchecked; a key that holds null or a
  // string is an error.
  if (it == doc.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>())) {
    err = expected(where, pointer + "/" + key, "a finite number");
    return std::nullopt;
  }
  return it->get<float>();
}

std::optional<Vector3> vector3(const nlohmann::json& v, const std::string& pointer, const std::string& where,
                               Error& err) {
  bool ok = v.is_array() && v.size() == 3;
  // Testing ok first keeps v[i] from being read when v is not an array of three.
  for (size_t i = 0; ok && i < 3; ++i) ok = v[i].is_number() && std::isfinite(v[i].get<double>());
  if (!ok) {
    err = expected(where, pointer, "an array of 3 finite numbers");
    return std::nullopt;
  }
  return Vector3{v[0].get<float>(), v[1].get<float>(), v[2].get<float>()};
}

}  // namespace ra::animjson
