/*
 * Turns a page address's query string into command-line words and hands them to parseRunOptions,
 * so both routes share one set of checks. The query is cut at '&' and each item at its first '=';
 * name and value are then decoded, the name is looked up in a fixed list of permitted options, and
 * the pair is pushed as "--name" plus a value word where one is taken. The first bad item ends the
 * parse with an error.
 */
#include "app/PageOptions.h"

#include <array>
#include <string>
#include <vector>

namespace ra {

namespace {

struct PageOption {
  const char* name;
  // Has to agree with the option's entry in RunOptions.cpp: true where that parser takes a
  // following word, or names and values get out of step.
  bool takesValue;
};

constexpr std::array<PageOption, 8> kPageOptions{{{"autoplay", false},
                                                  {"seconds", true},
                                                  {"frames", true},
                                                  {"scene", true},
                                                  {"seed", true},
                                                  {"fps", true},
                                                  {"debug", false},
                                                  {"show-pointer", false}}};

std::string knownNames() {
  std::string names;
  for (const PageOption& o : kPageOptions) names += std::string(names.empty() ? "" : ", ") + o.name;
  return names;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Result<std::string> decode(std::string_view s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%') {
      // Both digits must lie inside s: "%41" gives 4 * 16 + 1 = 65, 'A', while "%4" leaves hi and
      // lo at -1.
      int hi = i + 2 < s.size() ? hexDigit(s[i + 1]) : -1, lo = hi >= 0 ? hexDigit(s[i + 2]) : -1;
      if (lo < 0) return makeError("a '%' not followed by two hexadecimal digits");
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

}  // namespace

Result<RunOptions> parsePageOptions(std::string_view query) {
  if (query.starts_with('?')) query.remove_prefix(1);
  std::vector<std::string> args;
  while (!query.empty()) {
    const size_t end = query.find('&');
    const std::string_view item = query.substr(0, end);
    query = end == std::string_view::npos ? std::string_view() : query.substr(end + 1);
    if (item.empty()) continue;
    // Splitting comes before decoding, so an encoded "%26" or "%3D" stays part of the text.
    const size_t eq = item.find('=');
    auto name = decode(item.substr(0, eq));
    auto value = decode(eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1));
    if (!name || !value)
      return makeError("page option " + std::string(item) + ": " + (!name ? name : value).error().message);
    const PageOption* option = nullptr;
    for (const PageOption& o : kPageOptions)
      if (*name == o.name) option = &o;
    if (!option) return makeError("page option " + *name + ": unknown (expected " + knownNames() + ")");
    if (option->takesValue && eq == std::string_view::npos)
      return makeError("page option " + *name + ": expected " + *name + "=VALUE");
    if (!option->takesValue && eq != std::string_view::npos)
      return makeError("page option " + *name + ": takes no value (found \"" + *value + "\")");
    args.push_back("--" + *name);
    // An empty value, as in "seed=", is pushed too, so the parser reports it instead of taking the
    // next option as the value.
    if (option->takesValue) args.push_back(*value);
  }
  auto options = parseRunOptions(args, false);
  if (!options) {
    const std::string& message = options.error().message;
    // Page names carry no dashes: "--fps 0: ..." becomes "page option fps 0: ...".
    return makeError("page option " + (message.starts_with("--") ? message.substr(2) : message));
  }
  return options;
}

}  // namespace ra
