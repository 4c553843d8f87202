// Outcome of an operation that can fail on outside input (files, store, command line).
// Programming errors are asserts, never Results.
#pragma once
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace ra {

/// An error message meant for the user: it names what is wrong and where.
struct Error {
  /// What is wrong and where, one or more lines.
  std::string message;
};

/// Either a value or an Error. Result<void> carries only success or the error.
template <class T>
class [[nodiscard]] Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error e) : v_(std::move(e)) {}
  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  /// The value; on an error this throws std::bad_variant_access, so check ok() first.
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  T* operator->() { return &value(); }
  const Error& error() const { return std::get<1>(v_); }

 private:
  std::variant<T, Error> v_;
};

template <>
/// Success or an Error, without a value.
class [[nodiscard]] Result<void> {
 public:
  Result() = default;
  Result(Error e) : e_(std::move(e)) {}
  bool ok() const { return !e_.has_value(); }
  explicit operator bool() const { return ok(); }
  const Error& error() const { return *e_; }

 private:
  std::optional<Error> e_;
};

/// An Error with this message.
inline Error makeError(std::string message) { return Error{std::move(message)}; }

}  // namespace ra
