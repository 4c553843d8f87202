/*
 * Checks that PersistedStore passes calls to the store it wraps and runs a callback once after
 * each write that succeeds. One test wraps a MemoryStore and records the whole contents at each
 * callback; the other wraps a store that refuses every write and expects no callback.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/store/MemoryStore.h"
#include "platform/store/PersistedStore.h"

namespace ra {
namespace {

// The browser copies the save after each write; the copy must see the write done, and reads and
// failed writes must not start one.
TEST(PersistedStore, ReportsEachSuccessfulWriteAfterItIsDone) {
  std::vector<std::string> seen;
  // The callback has to be built before the store it reads, so it goes through this pointer, which
  // must be set before the first write.
  PersistedStore* self = nullptr;
  auto inner = std::make_unique<MemoryStore>();
  PersistedStore store(std::move(inner), [&] {
    std::string state;
    for (const auto& [k, v] : self->list()) state += k + "=" + std::to_string(v) + " ";
    seen.push_back(state);
  });
  self = &store;
  EXPECT_TRUE(store.setInt("Coins", 5));
  EXPECT_TRUE(store.setInt("Level", 2));
  EXPECT_EQ(store.getInt("Coins"), 5);
  EXPECT_TRUE(store.hasKey("Level"));
  EXPECT_EQ(store.list().size(), 2u);
  EXPECT_TRUE(store.deleteKey("Coins"));
  const StoreWrite both[] = {StoreWrite::set("Coins", 7), StoreWrite::set("Gems", 1)};
  EXPECT_TRUE(store.commit(both));
  // Five successful writes give five snapshots, the last one empty. Gems is written after Level
  // but expected before it, so the strings rely on list() returning keys in name order.
  EXPECT_TRUE(store.deleteAll());
  // The commit of two writes is one report, with both done.
  EXPECT_EQ(seen, (std::vector<std::string>{"Coins=5 ", "Coins=5 Level=2 ", "Level=2 ",
                                            "Coins=7 Gems=1 Level=2 ", ""}));
  EXPECT_EQ(store.lastError(), "");
}

// Refuses every write and reads as empty, with a fixed reason for the wrapper to hand on.
class FailingStore final : public Store {
 public:
  int getInt(std::string_view, int defaultValue) const override { return defaultValue; }
  bool setInt(std::string_view, int) override { return false; }
  bool hasKey(std::string_view) const override { return false; }
  bool deleteKey(std::string_view) override { return false; }
  bool commit(std::span<const StoreWrite>) override { return false; }
  bool deleteAll() override { return false; }
  std::vector<std::pair<std::string, int>> list() const override { return {}; }
  const std::string& lastError() const override { return error_; }

 private:
  std::string error_ = "disk full";
};

// Tries each of the four kinds of write, since any one of them could report by mistake.
TEST(PersistedStore, AFailedWriteIsNotReportedAndKeepsItsReason) {
  int copies = 0;
  PersistedStore store(std::make_unique<FailingStore>(), [&] { ++copies; });
  EXPECT_FALSE(store.setInt("Coins", 1));
  EXPECT_FALSE(store.deleteKey("Coins"));
  const StoreWrite one[] = {StoreWrite::set("Coins", 2)};
  EXPECT_FALSE(store.commit(one));
  EXPECT_FALSE(store.deleteAll());
  EXPECT_EQ(copies, 0);
  EXPECT_EQ(store.lastError(), "disk full");
}

}  // namespace
}  // namespace ra
