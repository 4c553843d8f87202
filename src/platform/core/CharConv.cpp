/*
 * Reads and writes floating-point text with the C library's strtof, strtod and snprintf, and
 * reports the outcome in the result types of charconv.
 */
#include "platform/core/CharConv.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace ra::detail {

namespace {

// strtod accepts more than from_chars does (leading blanks, '+', hexadecimal); those are refused
// first so both builds read the same texts.
template <class T>
std::from_chars_result parse(const char* first, const char* last, T& out) {
  const char* p = first;
  if (p < last && *p == '-') ++p;
  bool digitOrName = p < last && (std::isdigit(static_cast<unsigned char>(*p)) || *p == '.' || *p == 'i' ||
                                  *p == 'I' || *p == 'n' || *p == 'N');
  bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  if (!digitOrName || hex) return {first, std::errc::invalid_argument};
  // The C functions stop at a terminating null, which the caller's range need not have, so they
  // work on a copy.
  std::string text(first, last);
  char* end = nullptr;
  errno = 0;
  T value =
      std::is_same_v<T, float> ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
  if (end == text.c_str()) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  // ERANGE is also set on underflow, so only an infinite result is refused; out then keeps its old
  // value.
  if (errno == ERANGE && std::isinf(value)) return {stop, std::errc::result_out_of_range};
  out = value;
  return {stop, std::errc()};
}

}  // namespace

std::from_chars_result parseFloatingPoint(const char* first, const char* last, double& out) {
  return parse(first, last, out);
}

std::from_chars_result parseFloatingPoint(const char* first, const char* last, float& out) {
  return parse(first, last, out);
}

std::to_chars_result formatFixed(char* first, char* last, float value) {
  char buf[64];
  int n = 0;
  // Adds decimals until the text reads back as the same float: 0.5 first gives "0", which fails,
  // then "0.5". NaN never equals itself, so non-finite values stop at the first pass.
  for (int decimals = 0; decimals <= 60; ++decimals) {
    n = std::snprintf(buf, sizeof buf, "%.*f", decimals, double(value));
    if (n < 0 || n >= int(sizeof buf) || !std::isfinite(value) || std::strtof(buf, nullptr) == value) break;
  }
  // A text that exactly fills the range is accepted, as no terminating null is copied.
  if (n < 0 || n >= int(sizeof buf) || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, size_t(n));
  return {first + n, std::errc()};
}

}  // namespace ra::detail
