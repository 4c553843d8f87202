/*
 * Checks how item amounts, pickups, counters and collections behave together on the fixture's
 * in-memory store. An amount is stored under the item type's name, so a test can change it through
 * the type and read it back from the store, from another type of that name or from a counter's
 * text. Counters follow changes through a static event, which outlives the engine of a single
 * test. Collections are separate from amounts: they hold entries and match them by asset, not by
 * name.
 */
#include <limits>

#include "EconomyFixture.h"
#include "economy/Meta_Item.h"
#include "economy/Meta_ItemCollection.h"
#include "economy/Meta_UICounterForItems.h"
#include "platform/ui/TextElement.h"

namespace ra::test {
namespace {

class ItemsTest : public EconomyFixture {
 protected:
  // The text element sits on the same node as the counter, so the returned reference and shown()
  // are usable only until that node is destroyed.
  Meta_UICounterForItems& counter(const std::shared_ptr<Meta_ItemType>& type, const char* name) {
    Node& n = engine->createNode(name);
    auto& c = n.addComponent<Meta_UICounterForItems>();
    c.prefix = "x";
    c.suffix = "!";
    c._text = &n.addComponent<TextElement>();
    c._itemType = type;
    c.onEnable();  // fields set after activation: refresh as an enabled counter would
    return c;
  }
  static std::string shown(const Meta_UICounterForItems& c) { return c._text->text; }
};

TEST_F(ItemsTest, CountersShowTheirOwnTypeAndFollowEveryChange) {
  auto gems = itemType("Gems"), keys = itemType("Keys");
  auto& a = counter(gems, "GemCounter");
  auto& b = counter(keys, "KeyCounter");
  EXPECT_EQ(shown(a), "x0!");  // a fresh install
  EXPECT_EQ(shown(b), "x0!");
  EventCounter changed(Meta_ItemType::onCollectionChanged);
  gems->AddValue(5);
  keys->AddValue(2);
  // 5 - 7 leaves -2, and the other type's 2 is untouched.
  gems->DeductValue(7);  // more than there is: negative, stored and shown as such
  EXPECT_EQ(changed.count, 3);
  EXPECT_EQ(shown(a), "x-2!");
  EXPECT_EQ(shown(b), "x2!");
  EXPECT_EQ(store().getInt("Gems"), -2);
  EXPECT_EQ(gems->CurrentValue, -2);
  // Two assets with one name share one amount.
  auto sameName = itemType("Gems");
  EXPECT_EQ(sameName->GetValue(), -2);
}

TEST_F(ItemsTest, ACounterOfAnUnloadedSceneNoLongerReacts) {
  auto gems = itemType("Gems");
  auto& c = counter(gems, "GemCounter");
  // The event is static, so the test compares sizes relative to this one instead of expecting an
  // absolute number.
  int before = Meta_ItemType::onCollectionChanged.size();
  c.node().destroy();
  frames(1);
  EXPECT_EQ(Meta_ItemType::onCollectionChanged.size(), before - 1);
  gems->AddValue(1);  // would touch freed memory under the sanitizer if still connected
  EXPECT_EQ(store().getInt("Gems"), 1);
}

TEST_F(ItemsTest, APickupHidesAtTheFirstPickUpAndAddsItsValueEachTime) {
  auto gems = itemType("Gems");
  Node& n = engine->createNode("Gem");
  auto& item = n.addComponent<Meta_Item>();
  item.Value = 3;
  item._itemType = gems;
  auto collection = std::make_shared<Meta_ItemCollection>();
  item.PickUpItem(collection);
  EXPECT_FALSE(n.activeSelf());
  // The node is already inactive here, yet the value is added again: 3 + 3 = 6.
  item.PickUpItem(collection);
  EXPECT_EQ(store().getInt("Gems"), 6);
  EXPECT_TRUE(collection->_CollectedItems.empty());  // picking up does not record it
}

TEST_F(ItemsTest, AmountsAreUnclampedButDoNotWrapAroundTheIntRange) {
  auto gems = itemType("Gems");
  // One below the maximum, so adding 5 would overflow and has to stop at the maximum.
  store().setInt("Gems", std::numeric_limits<int>::max() - 1);
  gems->AddValue(5);
  EXPECT_EQ(gems->GetValue(), std::numeric_limits<int>::max());
  // The minimum int has no positive counterpart in int, so negating it to turn the deduction into
  // an addition would overflow too.
  gems->DeductValue(std::numeric_limits<int>::min());
  EXPECT_EQ(gems->GetValue(), std::numeric_limits<int>::max());
}

TEST_F(ItemsTest, CountOfCountsEntriesOfTheSameAsset) {
  auto a = itemType("A"), b = itemType("B"), never = itemType("C"), lookalike = itemType("A");
  Node& n = engine->createNode("Items");
  auto& itemA = n.addComponent<Meta_Item>();
  itemA._itemType = a;
  auto& itemB = n.addComponent<Meta_Item>();
  itemB._itemType = b;
  Meta_ItemCollection collection;
  EventCounter added(Meta_ItemCollection::onCollectionChanged);
  collection.Add(itemA);
  collection.Add(itemB);
  // The same item goes in twice and counts twice, giving 2 for its type and 1 for the other.
  collection.Add(itemA);
  EXPECT_EQ(added.count, 3);
  EXPECT_EQ(collection.CountOf(a.get()), 2);
  EXPECT_EQ(collection.CountOf(b.get()), 1);
  EXPECT_EQ(collection.CountOf(never.get()), 0);
  EXPECT_EQ(collection.CountOf(lookalike.get()), 0);  // same name, another asset
}

}  // namespace
}  // namespace ra::test
