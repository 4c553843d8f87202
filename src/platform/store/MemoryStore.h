// A store that lives in memory only: for tests and for runs that must not touch the save folder.
#pragma once
#include <functional>
#include <map>

#include "platform/store/Store.h"

namespace ra {

/// Store kept in a sorted map; writes never fail.
class MemoryStore final : public Store {
 public:
  int getInt(std::string_view key, int defaultValue = 0) const override;
  bool setInt(std::string_view key, int value) override;
  bool hasKey(std::string_view key) const override;
  bool deleteKey(std::string_view key) override;
  bool commit(std::span<const StoreWrite> writes) override;
  bool deleteAll() override;
  std::vector<std::pair<std::string, int>> list() const override;
  const std::string& lastError() const override { return lastError_; }

 private:
  // std::less<> lets string_view keys look up without building a std::string.
  std::map<std::string, int, std::less<>> values_;
  std::string lastError_;
};

}  // namespace ra
