#include "platform/data/StrictJson.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/CharConv.h"

namespace ra {

namespace {

using Json = nlohmann::json;

/// "line L, column C" of a byte offset.
std::string position(const std::string& text, size_t byte) {
  size_t line = 1, column = 1;
  for (size_t i = 0; i < byte && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The cause of a syntax error where it is plain, to add to the library's reason: a comma after
/// the last item of an object or list, or none between two items. byte is where the library
/// stopped (the last character of the token it did not expect).
std::string likelyCause(const std::string& text, size_t byte, const std::string& reason) {
  auto has = [&](const char* part) { return reason.find(part) != std::string::npos; };
  auto lastBefore = [&](size_t i) {
    while (i > 0 && std::isspace(static_cast<unsigned char>(text[i - 1]))) --i;
    return i > 0 ? text[i - 1] : '\0';
  };
  if ((has("unexpected '}'") || has("unexpected ']'")) && byte < text.size() && lastBefore(byte) == ',')
    return " (likely a comma after the last item)";
  bool wantedTheEnd = has("; expected '}'") || has("; expected ']'");
  bool gotAnItem = has("unexpected string literal") || has("unexpected number literal") ||
                   has("unexpected '{'") || has("unexpected '['") || has("unexpected true literal") ||
                   has("unexpected false literal") || has("unexpected null literal");
  if (wantedTheEnd && gotAnItem) return " (likely a missing comma before it)";
  return "";
}

std::string escaped(const std::string& key) {
  std::string out;
  for (char c : key) out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
  return out;
}

/// Builds the document from the parser's events and follows it, so that a key given twice is
/// found where it is inserted (no set of keys per object) and a problem can be given its JSON
/// pointer. The pointer is only put together when there is a problem.
class StrictBuilder {
 public:
  struct Stop {
    std::string pointer;
    std::string what;
  };

  explicit StrictBuilder(Json& root) : root_(root) {}

  bool null() { return scalar(nullptr); }
  bool boolean(bool v) { return scalar(v); }
  bool number_integer(Json::number_integer_t v) { return scalar(v); }
  bool number_unsigned(Json::number_unsigned_t v) { return scalar(v); }
  bool number_float(Json::number_float_t v, const Json::string_t&) { return scalar(v); }
  bool string(Json::string_t& v) { return scalar(v); }
  bool binary(Json::binary_t& v) { return scalar(std::move(v)); }

  bool start_object(std::size_t) { return open(Json::value_t::object, true); }
  bool start_array(std::size_t) { return open(Json::value_t::array, false); }
  bool end_object() { return close(); }
  bool end_array() { return close(); }

  bool key(Json::string_t& k) {
    Frame& f = frames_.back();
    auto [it, added] = f.value->get_ref<Json::object_t&>().try_emplace(k);
    f.key = &it->first;  // a map's keys stay where they are
    if (!added) throw Stop{pointer(), "the key \"" + k + "\" is given twice"};
    slot_ = &it->second;
    return true;
  }

  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& e) {
    throw e;  // by its own type: a syntax error and a number beyond a double read differently
  }

  /// Where the parser is: the value being read (or the last one started).
  std::string pointer() const {
    std::string p;
    for (const Frame& f : frames_) {
      if (f.object && f.key && !f.key->empty()) p += "/" + escaped(*f.key);
      if (!f.object && f.index >= 0) p += "/" + std::to_string(f.index);
    }
    return p;
  }
  /// Where the next value of the innermost list goes (a number that failed to parse).
  std::string nextPointer() const {
    if (!frames_.empty() && !frames_.back().object) {
      std::string p;
      for (size_t i = 0; i + 1 < frames_.size(); ++i) {
        const Frame& f = frames_[i];
        p += f.object ? "/" + escaped(f.key ? *f.key : std::string()) : "/" + std::to_string(f.index);
      }
      return p + "/" + std::to_string(frames_.back().index + 1);
    }
    return pointer();
  }

 private:
  struct Frame {
    Json* value;
    bool object;
    const std::string* key;  // the object's current key, null before the first
    long index;              // the list's current element, -1 before the first
  };

  /// The place of a new value: the root, the next element of a list or the slot of the last key.
  template <class V>
  Json* place(V&& v) {
    if (frames_.empty()) {
      root_ = Json(std::forward<V>(v));
      return &root_;
    }
    Frame& f = frames_.back();
    if (!f.object) {
      ++f.index;
      return &f.value->get_ref<Json::array_t&>().emplace_back(std::forward<V>(v));
    }
    *slot_ = Json(std::forward<V>(v));
    return slot_;
  }
  template <class V>
  bool scalar(V&& v) {
    place(std::forward<V>(v));
    return true;
  }
  bool open(Json::value_t kind, bool object) {
    Json* value = place(kind);
    if (frames_.size() >= size_t(kMaxJsonDepth))
      throw Stop{pointer(), "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
    frames_.push_back({value, object, nullptr, -1});
    return true;
  }
  bool close() {
    frames_.pop_back();
    return true;
  }

  Json& root_;
  Json* slot_ = nullptr;
  std::vector<Frame> frames_;
};

/// Reads the plain documents that data files are, straight into the value, several times faster
/// than the library's parser. It gives up (false) on anything it does not read exactly as the
/// library would: every error, and the rare valid text it leaves out (\u escapes, bytes beyond
/// ASCII, integers beyond 64 bits, numbers beyond the range of a double).
/// The caller then parses the text the full way, which gives the value or the error.
class PlainReader {
 public:
  explicit PlainReader(const std::string& text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool read(Json& out) {
    skipSpace();
    if (!value(out, 0)) return false;
    skipSpace();
    return at_ == end_;
  }

 private:
  void skipSpace() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }
  bool take(char c) {
    skipSpace();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }
  bool literal(const char* word, size_t n) {
    if (size_t(end_ - at_) < n || std::char_traits<char>::compare(at_, word, n) != 0) return false;
    at_ += n;
    return true;
  }

  bool value(Json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{':
        return object(out, depth);
      case '[':
        return list(out, depth);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't':
        out = true;
        return literal("true", 4);
      case 'f':
        out = false;
        return literal("false", 5);
      case 'n':
        out = nullptr;
        return literal("null", 4);
      default:
        return number(out);
    }
  }

  bool object(Json& out, int depth) {
    if (depth >= kMaxJsonDepth) return false;
    ++at_;
    out = Json::value_t::object;
    auto& members = out.get_ref<Json::object_t&>();
    skipSpace();
    if (at_ != end_ && *at_ == '}') {
      ++at_;
      return true;
    }
    do {
      skipSpace();
      std::string key;
      if (at_ == end_ || *at_ != '"' || !string(key)) return false;
      auto [it, added] = members.try_emplace(std::move(key));
      if (!added || !take(':')) return false;
      skipSpace();
      if (!value(it->second, depth + 1)) return false;
    } while (take(','));
    return take('}');
  }

  bool list(Json& out, int depth) {
    if (depth >= kMaxJsonDepth) return false;
    ++at_;
    out = Json::value_t::array;
    auto& items = out.get_ref<Json::array_t&>();
    skipSpace();
    if (at_ != end_ && *at_ == ']') {
      ++at_;
      return true;
    }
    do {
      skipSpace();
      if (!value(items.emplace_back(), depth + 1)) return false;
    } while (take(','));
    return take(']');
  }

  /// A string of ASCII with the one-letter escapes, at an opening quote.
  bool string(std::string& out) {
    const char* from = ++at_;
    for (;;) {
      while (at_ != end_ && *at_ != '"' && *at_ != '\\' && static_cast<unsigned char>(*at_) >= 0x20 &&
             static_cast<unsigned char>(*at_) < 0x80)
        ++at_;
      out.append(from, at_);
      if (at_ == end_) return false;
      if (*at_ == '"') {
        ++at_;
        return true;
      }
      if (*at_ != '\\' || ++at_ == end_) return false;
      char c;
      switch (*at_) {
        case '"':
        case '\\':
        case '/':
          c = *at_;
          break;
        case 'b':
          c = '\b';
          break;
        case 'f':
          c = '\f';
          break;
        case 'n':
          c = '\n';
          break;
        case 'r':
          c = '\r';
          break;
        case 't':
          c = '\t';
          break;
        default:
          return false;
      }
      out += c;
      from = ++at_;
    }
  }

  static bool digit(char c) { return c >= '0' && c <= '9'; }

  /// -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?: integers as the library keeps them (negative
  /// ones signed, others unsigned), the rest as the nearest double.
  bool number(Json& out) {
    const char* from = at_;
    bool negative = at_ != end_ && *at_ == '-';
    if (negative) ++at_;
    if (at_ == end_ || !digit(*at_)) return false;
    if (*at_ == '0') {
      ++at_;
    } else {
      while (at_ != end_ && digit(*at_)) ++at_;
    }
    const char* integerEnd = at_;
    bool whole = true;
    if (at_ != end_ && *at_ == '.') {
      whole = false;
      if (++at_ == end_ || !digit(*at_)) return false;
      while (at_ != end_ && digit(*at_)) ++at_;
    }
    if (at_ != end_ && (*at_ == 'e' || *at_ == 'E')) {
      whole = false;
      if (++at_ != end_ && (*at_ == '+' || *at_ == '-')) ++at_;
      if (at_ == end_ || !digit(*at_)) return false;
      while (at_ != end_ && digit(*at_)) ++at_;
    }
    if (whole) {
      uint64_t magnitude = 0;
      for (const char* d = negative ? from + 1 : from; d != integerEnd; ++d) {
        unsigned digitValue = unsigned(*d - '0');
        if (magnitude > (std::numeric_limits<uint64_t>::max() - digitValue) / 10) return false;
        magnitude = magnitude * 10 + digitValue;
      }
      if (!negative) {
        out = magnitude;
        return true;
      }
      constexpr uint64_t kMostNegative = uint64_t(std::numeric_limits<int64_t>::max()) + 1;
      if (magnitude > kMostNegative) return false;
      out = magnitude == kMostNegative ? std::numeric_limits<int64_t>::min() : -int64_t(magnitude);
      return true;
    }
    // Correctly rounded, as the library's strtod is; beyond a double goes the full way.
    double d = 0;
    auto [end, error] = fromChars(from, at_, d);
    if (error != std::errc() || end != at_ || !std::isfinite(d)) return false;
    out = d;
    return true;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

Result<Json> parseStrictJson(const std::string& text, const std::string& file) {
  if (Json plain; PlainReader(text).read(plain)) return plain;
  Json root;
  StrictBuilder builder(root);
  try {
    Json::sax_parse(text, &builder);
    return root;
  } catch (const StrictBuilder::Stop& stop) {
    return makeError(file + ": " + (stop.pointer.empty() ? "/" : stop.pointer) + ": " + stop.what);
  } catch (const Json::parse_error& e) {
    // The library's message carries its own prefix; keep only the reason.
    std::string what = e.what();
    size_t colon = what.find(": ", what.find("column"));
    std::string reason = colon == std::string::npos ? what : what.substr(colon + 2);
    size_t byte = e.byte > 0 ? e.byte - 1 : 0;
    return makeError(file + ": invalid JSON at " + position(text, byte) + ": " + reason +
                     likelyCause(text, byte, reason));
  } catch (const Json::exception&) {
    // Only a number beyond a double gets here ("1e999", a 400-digit integer).
    std::string at = builder.nextPointer();
    return makeError(file + ": " + (at.empty() ? "/" : at) + ": a number too large for a double");
  }
}

}  // namespace ra
