// Every backend behaves the same: the game runs on SqliteStore, its tests on MemoryStore.
#include <gtest/gtest.h>

#include <climits>
#include <memory>

#include "support/TempFolder.h"
#include "platform/store/MemoryStore.h"
#include "platform/store/SqliteStore.h"

namespace ra {
namespace {

using namespace std::string_literals;
using Entries = std::vector<std::pair<std::string, int>>;

struct MemoryBackend {
  std::unique_ptr<Store> make() { return std::make_unique<MemoryStore>(); }
};

struct SqliteBackend {
  // The folder is a member, not a local of make(), because the store goes on using it after make()
  // has returned.
  test::TempFolder folder;
  std::unique_ptr<Store> make() {
    std::string warning;
    auto opened = SqliteStore::open(folder.path(), warning);
    // make() returns a value, so an ASSERT macro, which needs a void function, cannot stop the
    // test here. The exception leaves the fixture's constructor and fails the test instead.
    if (!opened) throw std::runtime_error(opened.error().message);
    EXPECT_EQ(warning, "");
    return std::move(*opened);
  }
};

// GoogleTest builds a new fixture for each test and backend, so each test starts on a store of its
// own.
template <class Backend>
class StoreContractTest : public ::testing::Test {
 protected:
  // Keep backend above made: members are initialised in this order, and make() needs a finished
  // backend. Destruction runs the other way, so the store goes before the folder it was opened in.
  Backend backend;
  std::unique_ptr<Store> made = backend.make();
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(StoreContractTest, Backends);

TYPED_TEST(StoreContractTest, AbsentKeyReadsTheDefault) {
  // The fixture is a template base that depends on the type parameter, so its members are found
  // only through this->.
  Store& store = *this->made;
  EXPECT_EQ(store.getInt("HighestIndex"), 0);
  // A default other than 0 shows that the argument comes back, not a fixed zero.
  EXPECT_EQ(store.getInt("HighestIndex", 1), 1);
  EXPECT_FALSE(store.hasKey("HighestIndex"));
  EXPECT_TRUE(store.list().empty());
  // An absent key is an ordinary answer, so it must leave no error behind.
  EXPECT_EQ(store.lastError(), "");
}

TYPED_TEST(StoreContractTest, SetOverwritesAndKeepsTheWholeIntRange) {
  Store& store = *this->made;
  for (int value : {120, 0, -1, INT_MIN, INT_MAX, 99999}) {
    ASSERT_TRUE(store.setInt("Coins", value)) << store.lastError();
    // 7 is none of the values written, so a read that fell back to its default cannot pass for a
    // stored one, not even for 0.
    EXPECT_EQ(store.getInt("Coins", 7), value);
  }
  EXPECT_TRUE(store.hasKey("Coins"));
  // Six sets of one key leave a single entry holding the last value, 99999.
  EXPECT_EQ(store.list(), (Entries{{"Coins", 99999}}));
}

TYPED_TEST(StoreContractTest, DeleteRemovesOnlyThatKey) {
  Store& store = *this->made;
  ASSERT_TRUE(store.setInt("CurrentIndex", 3));
  ASSERT_TRUE(store.setInt("Coins", 5));
  EXPECT_TRUE(store.deleteKey("CurrentIndex"));
  EXPECT_TRUE(store.deleteKey("CurrentIndex"));  // absent: nothing to do, not a failure
  EXPECT_FALSE(store.hasKey("CurrentIndex"));
  // -4 differs from both the deleted 3 and the plain default 0, so neither can pass here.
  EXPECT_EQ(store.getInt("CurrentIndex", -4), -4);
  EXPECT_EQ(store.list(), (Entries{{"Coins", 5}}));
  EXPECT_TRUE(store.deleteAll());
  EXPECT_TRUE(store.list().empty());
  ASSERT_TRUE(store.setInt("Coins", 6));  // still usable after clearing
  EXPECT_EQ(store.getInt("Coins"), 6);
}

// A commit applies its writes in order, as one change.
TYPED_TEST(StoreContractTest, ACommitAppliesItsWritesInOrder) {
  struct Case {
    const char* what;
    std::vector<StoreWrite> writes;
    Entries after;  // from {"Gems", 30}, {"Reach", 1}
  };
  // Each expected list is sorted by key, since it is compared with list() element by element.
  const Case cases[] = {
      {"nothing", {}, {{"Gems", 30}, {"Reach", 1}}},
      {"a purchase", {StoreWrite::set("Reach", 2), StoreWrite::set("Gems", 5)}, {{"Gems", 5}, {"Reach", 2}}},
      {"a new key and a removal",
       {StoreWrite::set("Coins", 7), StoreWrite::remove("Reach")},
       {{"Coins", 7}, {"Gems", 30}}},
      {"the same key twice: the last write wins",
       {StoreWrite::set("Gems", 1), StoreWrite::remove("Gems"), StoreWrite::set("Gems", 2)},
       {{"Gems", 2}, {"Reach", 1}}},
      {"a set then its removal",
       {StoreWrite::set("Coins", 7), StoreWrite::remove("Coins")},
       {{"Gems", 30}, {"Reach", 1}}},
      {"the removal of an absent key", {StoreWrite::remove("Coins")}, {{"Gems", 30}, {"Reach", 1}}},
  };
  Store& store = *this->made;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clearing first drops what the previous case left, such as "Coins" = 7, so each case starts
    // from exactly the two entries set next.
    ASSERT_TRUE(store.deleteAll());
    ASSERT_TRUE(store.commit(std::vector{StoreWrite::set("Gems", 30), StoreWrite::set("Reach", 1)}));
    ASSERT_TRUE(store.commit(c.writes)) << store.lastError();
    EXPECT_EQ(store.lastError(), "");
    EXPECT_EQ(store.list(), c.after);
  }
}

// Keys are exact byte strings: quotes and SQL stay data, LIKE wildcards match only themselves,
// case and trailing spaces count, and an embedded NUL is part of the key.
TYPED_TEST(StoreContractTest, OddKeysAreExactAndListInByteOrder) {
  Store& store = *this->made;
  // The s suffix keeps the whole of "a\0b"; as a plain literal it would end at the NUL and become
  // a second "a".
  const std::vector<std::string> keys = {"b",    "a'b; DROP TABLE store; --",
                                         "日本", "",
                                         "a",    "A",
                                         "%",    "_",
                                         "a ",   "\"",
                                         "?1",   "a\0b"s,
                                         "é",    "Robert'); DELETE FROM store WHERE ('1'='1"};
  for (size_t i = 0; i < keys.size(); ++i) {
    ASSERT_TRUE(store.setInt(keys[i], static_cast<int>(i) + 1)) << store.lastError();
  }
  // Reading starts only once all keys are written, so two keys taken for one would show. "a" holds
  // 5 and "A" holds 6: if case were ignored, "a" would read 6.
  for (size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(store.getInt(keys[i], -1), static_cast<int>(i) + 1) << "key " << keys[i];
  }
  // A store that cut keys at the NUL would look for "a" here and wrongly find it.
  EXPECT_FALSE(store.hasKey("a\0c"s));
  EXPECT_FALSE(store.hasKey("x"));  // "%" and "_" did not match it
  // Each value is the key's index in keys plus one. A prefix sorts before its extensions, so "a"
  // comes first, then NUL (0x00), space (0x20) and quote (0x27) as second byte. The UTF-8 lead
  // bytes of "é" (0xC3) and "日" (0xE6) sort after all ASCII.
  const Entries expected = {{"", 4},
                            {"\"", 10},
                            {"%", 7},
                            {"?1", 11},
                            {"A", 6},
                            {"Robert'); DELETE FROM store WHERE ('1'='1", 14},
                            {"_", 8},
                            {"a", 5},
                            {"a\0b"s, 12},
                            {"a ", 9},
                            {"a'b; DROP TABLE store; --", 2},
                            {"b", 1},
                            {"é", 13},
                            {"日本", 3}};
  EXPECT_EQ(store.list(), expected);
}

}  // namespace
}  // namespace ra
