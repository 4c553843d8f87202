// A store that reports each successful write to a callback after the write: the browser copies
// the save folder to its own storage there, so what reaches that storage is always the state
// after a whole commit, never part of one. Reads and failures pass straight through. A commit of
// several writes is reported once, after all of them.
#pragma once
#include <functional>
#include <memory>
#include <span>

#include "platform/store/Store.h"

namespace ra {

class PersistedStore final : public Store {
 public:
  PersistedStore(std::unique_ptr<Store> inner, std::function<void()> afterWrite)
      : inner_(std::move(inner)), afterWrite_(std::move(afterWrite)) {}

  int getInt(std::string_view key, int defaultValue = 0) const override {
    return inner_->getInt(key, defaultValue);
  }
  bool setInt(std::string_view key, int value) override { return written(inner_->setInt(key, value)); }
  bool hasKey(std::string_view key) const override { return inner_->hasKey(key); }
  bool deleteKey(std::string_view key) override { return written(inner_->deleteKey(key)); }
  bool commit(std::span<const StoreWrite> writes) override { return written(inner_->commit(writes)); }
  bool deleteAll() override { return written(inner_->deleteAll()); }
  std::vector<std::pair<std::string, int>> list() const override { return inner_->list(); }
  const std::string& lastError() const override { return inner_->lastError(); }

 private:
  bool written(bool ok) {
    if (ok && afterWrite_) afterWrite_();
    return ok;
  }

  std::unique_ptr<Store> inner_;
  std::function<void()> afterWrite_;
};

}  // namespace ra
