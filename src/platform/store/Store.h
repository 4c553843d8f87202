// The persistent store: integers under string keys that outlive the process (progress, coins,
// item amounts, upgrade levels). Callers read with a default and never see storage errors as
// exceptions: a failed write returns false and leaves its reason in lastError() for the log; a
// failed read returns the default (or nothing) and does the same.
#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ra {

/// One change of a commit: a value to store under `key`, or (no value) the key's removal.
struct StoreWrite {
  std::string key;
  std::optional<int> value;

  static StoreWrite set(std::string_view key, int value) { return {std::string(key), value}; }
  static StoreWrite remove(std::string_view key) { return {std::string(key), std::nullopt}; }
};

/// Integers under string keys. Keys are arbitrary byte strings (UTF-8 in practice) compared
/// byte by byte; every backend lists them in that order.
class Store {
 public:
  virtual ~Store() = default;

  /// The value under `key`, or `defaultValue` when the key is absent (or cannot be read).
  virtual int getInt(std::string_view key, int defaultValue = 0) const = 0;
  /// Stores `value` under `key`; durable when it returns true. False: see lastError().
  virtual bool setInt(std::string_view key, int value) = 0;
  /// True when a value is stored under `key`.
  virtual bool hasKey(std::string_view key) const = 0;
  /// Removes `key` if present; true unless the store could not be written.
  virtual bool deleteKey(std::string_view key) = 0;
  /// Applies `writes` in order as one change: when it returns true all of them are durable, when
  /// it returns false none is, and no read in between sees a part of them. A key written twice
  /// keeps its last write. False: see lastError().
  virtual bool commit(std::span<const StoreWrite> writes) = 0;
  /// Removes every key; true unless the store could not be written.
  virtual bool deleteAll() = 0;
  /// Every key and value, sorted by key (byte order).
  virtual std::vector<std::pair<std::string, int>> list() const = 0;
  /// Why the most recent operation failed; empty when it succeeded.
  virtual const std::string& lastError() const = 0;
};

}  // namespace ra
