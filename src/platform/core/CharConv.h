// Locale-free number text: std::from_chars / std::to_chars where the C++ library has them for
// floating point, and an equivalent on top of the C library where it does not (the browser
// build's). Integers always go straight to the standard functions.
#pragma once
#include <charconv>
#include <system_error>
#include <type_traits>
#include <version>

namespace ra {

namespace detail {
std::from_chars_result parseFloatingPoint(const char* first, const char* last, double& out);
std::from_chars_result parseFloatingPoint(const char* first, const char* last, float& out);
std::to_chars_result formatFixed(char* first, char* last, float value);
}  // namespace detail

/// As std::from_chars (decimal, general format): no leading blanks or '+', out of range refused.
template <class T>
std::from_chars_result fromChars(const char* first, const char* last, T& out) {
#if defined(__cpp_lib_to_chars)
  return std::from_chars(first, last, out);
#else
  if constexpr (std::is_floating_point_v<T>)
    return detail::parseFloatingPoint(first, last, out);
  else
    return std::from_chars(first, last, out);
#endif
}

/// As std::to_chars(first, last, value, std::chars_format::fixed): the fewest decimals that read
/// back as the same float.
inline std::to_chars_result toCharsFixed(char* first, char* last, float value) {
#if defined(__cpp_lib_to_chars)
  return std::to_chars(first, last, value, std::chars_format::fixed);
#else
  return detail::formatFixed(first, last, value);
#endif
}

}  // namespace ra
