/*
 * Exercises how the store decides which skin is owned, worn and shown, and how the character and
 * the shop buttons follow it. The fixture builds a three-entry catalog, and the tests drive it
 * through the integer keys "Coins", "Skin" and "SkinOwned" plus the id. Buying or wearing writes
 * those keys, and wornSkin reads them back against the catalog. PlayerSkin and the buttons look
 * again when SkinCatalog::onSkinChanged is raised, so a test that changes the store by hand raises
 * the event itself.
 */
#include <memory>
#include <string>

#include "EconomyFixture.h"
#include "economy/CoinManager.h"
#include "economy/Meta_SkinButton.h"
#include "economy/PlayerSkin.h"
#include "economy/SkinCatalog.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextElement.h"

namespace ra::test {
namespace {

// Builds a new object on each call, so two materials are equal as references only when they are
// the same object. The checks on worn materials rest on that.
MaterialRef material(const char* name, Color c) {
  auto m = std::make_shared<Material>();
  m->name = name;
  m->setColor(Material::kBaseColor, c);
  return m;
}

class SkinsTest : public EconomyFixture {
 protected:
  void SetUp() override {
    EconomyFixture::SetUp();
    catalog = std::make_shared<SkinCatalog>();
    // The ids 0, 3 and 5 differ on purpose from the list positions 0, 1 and 2, so code that
    // confuses the two fails. GOLD costs 50 and NINJA 500, and NINJA has no trousers.
    catalog->Skins = {
        {"CLASSIC", 0, 0, material("shirt", {0, 0, 1, 1}), material("pants", {1, 1, 0, 1})},
        {"GOLD", 3, 50, material("shirt_gold", {1, 0.8f, 0, 1}), material("pants_gold", {0.4f, 0.3f, 0, 1})},
        {"NINJA", 5, 500, material("shirt_ninja", {0, 0, 0, 1}), nullptr}};
  }
  // Takes the position in the list, not the SkinId: skin(1) is GOLD, whose id is 3.
  const SkinInfo& skin(int i) const { return catalog->Skins[size_t(i)]; }
  int worn() { return wornSkin(store(), *catalog).skin->SkinId; }

  std::shared_ptr<SkinCatalog> catalog;
};

// What the store holds decides the skin shown; whatever cannot be worn shows the default, with a
// warning that names the stored value.
TEST_F(SkinsTest, AnUnknownOrUnownedStoredSkinShowsTheDefaultWithAWarning) {
  struct Case {
    const char* name;
    std::vector<std::pair<const char*, int>> keys;
    int shown;
    // A part of the expected warning; an empty text means there must be no warning.
    const char* warning;
  };
  const Case cases[] = {
      {"nothing stored", {}, 0, ""},
      {"a bought skin", {{"Skin", 3}, {"SkinOwned3", 1}}, 3, ""},
      {"a skin not bought", {{"Skin", 3}}, 0, "stored Skin 3 (GOLD) is not owned (SkinOwned3 is not 1)"},
      {"an owned mark that is not 1",
       {{"Skin", 5}, {"SkinOwned5", 7}},
       0,
       "stored Skin 5 (NINJA) is not owned"},
      {"no such skin", {{"Skin", 9}, {"SkinOwned9", 1}}, 0, "stored Skin 9 is no skin of the catalog"},
      {"a negative one", {{"Skin", -1}}, 0, "stored Skin -1 is no skin"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one store, so each key that a case may set is deleted first. A new case with
    // another key needs it added here, or it leaks into the cases after it.
    for (const char* k : {"Skin", "SkinOwned3", "SkinOwned5", "SkinOwned9"}) store().deleteKey(k);
    for (auto [k, v] : c.keys) store().setInt(k, v);
    WornSkin w = wornSkin(store(), *catalog);
    EXPECT_EQ(w.skin->SkinId, c.shown);
    // The empty text needs its own comparison, because find("") succeeds in every string and would
    // let an unexpected warning pass.
    if (*c.warning == 0)
      EXPECT_EQ(w.warning, "");
    else
      EXPECT_NE(w.warning.find(c.warning), std::string::npos) << w.warning;
  }
}

TEST_F(SkinsTest, TooFewCoinsBuyNothingEnoughPayAndWearAnOwnedSkinIsWornForFree) {
  // One coin short of GOLD's price of 50. A refusal must leave all three keys as they were, not
  // only the balance.
  store().setInt("Coins", 49);
  EXPECT_EQ(buyOrWearSkin(store(), *catalog, 3), SkinPick::TooDear);
  EXPECT_EQ(store().getInt("Coins"), 49);
  EXPECT_FALSE(store().hasKey("SkinOwned3"));
  EXPECT_FALSE(store().hasKey("Skin"));

  // 120 - 50 leaves 70, and the bought skin is put on in the same call.
  store().setInt("Coins", 120);
  EXPECT_EQ(buyOrWearSkin(store(), *catalog, 3), SkinPick::Bought);
  EXPECT_EQ(store().getInt("Coins"), 70);
  EXPECT_EQ(store().getInt("SkinOwned3"), 1);
  EXPECT_EQ(worn(), 3);

  // Skin 0 can be worn although this test never stores a "SkinOwned0" mark.
  EXPECT_EQ(buyOrWearSkin(store(), *catalog, 0), SkinPick::Worn);
  EXPECT_EQ(worn(), 0);
  EXPECT_EQ(buyOrWearSkin(store(), *catalog, 3), SkinPick::Worn);
  EXPECT_EQ(store().getInt("Coins"), 70) << "an owned skin is not paid for twice";
  EXPECT_EQ(worn(), 3);
  // No entry has the id 4, so the call is refused and skin 3 stays on.
  EXPECT_EQ(buyOrWearSkin(store(), *catalog, 4), SkinPick::Unknown);
  EXPECT_EQ(worn(), 3);

  // A hand-edited count is held to the wallet's range, as the counter shows it.
  store().setInt("Coins", 2000000000);
  // The count is brought down to kMaxCoins before the price is taken, so 500 less than that
  // maximum remains rather than 2000000000 - 500.
  EXPECT_EQ(buyOrWearSkin(store(), *catalog, 5), SkinPick::Bought);
  EXPECT_EQ(store().getInt("Coins"), CoinManager::kMaxCoins - 500);
}

// The character's meshes in any skin's shirt or trousers take the worn skin's, at creation and at
// every change; other meshes and a skin without trousers leave the rest alone.
TEST_F(SkinsTest, TheCharacterWearsTheStoredSkinAndFollowsEveryChange) {
  store().setInt("Skin", 3);
  store().setInt("SkinOwned3", 1);
  // The node is created inactive so that the meshes and the Catalog are in place before activation
  // makes PlayerSkin dress the character.
  Node& player = engine->createNode("Player", nullptr, false);
  auto mesh = [&](const char* name, const MaterialRef& m) -> MeshRenderer& {
    auto& r = player.createChild(name).addComponent<MeshRenderer>();
    r.setSharedMaterial(m);
    return r;
  };
  // The meshes start in skin 0's materials, since belonging to some skin of the catalog is what
  // marks a mesh as shirt or trousers. The head's material belongs to none and must survive.
  MeshRenderer& torso = mesh("Torso", skin(0).Shirt);
  MeshRenderer& legs = mesh("Legs", skin(0).Pants);
  MeshRenderer& skinMesh = mesh("Head", material("skin", {1, 0.8f, 0.7f, 1}));
  auto& dresser = player.addComponent<PlayerSkin>();
  dresser.Catalog = catalog;
  player.setActive(true);
  EXPECT_EQ(torso.sharedMaterial(), skin(1).Shirt);
  EXPECT_EQ(legs.sharedMaterial(), skin(1).Pants);
  EXPECT_EQ(skinMesh.sharedMaterial()->name, "skin");

  store().setInt("Coins", 600);
  buyOrWearSkin(store(), *catalog, 5);
  // Raised by hand because the purchase above does not go through a button; the dresser reads the
  // store again on this event.
  SkinCatalog::onSkinChanged.raise();
  EXPECT_EQ(torso.sharedMaterial(), skin(2).Shirt);
  EXPECT_EQ(legs.sharedMaterial(), skin(1).Pants) << "no trousers of its own: the last ones stay";

  LogCapture log;
  // No skin has the id 8, so both meshes fall back to skin 0. The legs still wear GOLD's trousers
  // at this point and must be recognised by them.
  store().setInt("Skin", 8);
  SkinCatalog::onSkinChanged.raise();
  EXPECT_EQ(torso.sharedMaterial(), skin(0).Shirt);
  EXPECT_EQ(legs.sharedMaterial(), skin(0).Pants);
  EXPECT_EQ(dresser.shownSkin(), 0);
  EXPECT_EQ(log.count("PlayerSkin on \"Player\": stored Skin 8 is no skin of the catalog"), 1);
}

TEST_F(SkinsTest, TheButtonSaysWhatAPressDoesAndAPressWithTooFewCoinsChangesNothing) {
  // Wires up a button on an inactive node and activates it last, so that its first refresh finds
  // the catalog, the id and the widgets set.
  auto button = [&](int id) -> Meta_SkinButton& {
    Node& n = engine->createNode("Skin" + std::to_string(id), nullptr, false);
    auto& b = n.addComponent<Meta_SkinButton>();
    b.Catalog = catalog;
    b.SkinId = id;
    b.buy_image = &n.addComponent<Image>();
    b.name_text = &n.createChild("Name").addComponent<TextElement>();
    b.status_text = &n.createChild("Status").addComponent<TextElement>();
    b.swatch = &n.createChild("Swatch").addComponent<Image>();
    n.setActive(true);
    return b;
  };
  // 60 coins cover GOLD at 50 but not NINJA at 500, which gives one button of each colour.
  store().setInt("Coins", 60);
  Meta_SkinButton& classic = button(0);
  Meta_SkinButton& gold = button(3);
  Meta_SkinButton& ninja = button(5);
  auto status = [](const Meta_SkinButton& b) { return b.status_text->text; };
  EXPECT_EQ(status(classic), "WORN");
  EXPECT_EQ(status(gold), "50 COINS");
  EXPECT_EQ(gold.buy_image->color, gold.affordableColor);
  EXPECT_EQ(ninja.buy_image->color, ninja.unaffordableColor);
  EXPECT_EQ(gold.name_text->text, "GOLD");
  EXPECT_EQ(gold.swatch->color, skin(1).Shirt->color());

  EventCounter changed(SkinCatalog::onSkinChanged);
  // A refused press raises no event, so nothing else is told to refresh.
  ninja.BuyOrWear();
  EXPECT_EQ(changed.count, 0);
  EXPECT_EQ(store().getInt("Coins"), 60);
  EXPECT_EQ(status(ninja), "500 COINS");

  // One press must update two buttons: GOLD turns to "WORN", and CLASSIC, which was not pressed,
  // goes from "WORN" to "WEAR".
  gold.BuyOrWear();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(status(gold), "WORN");
  EXPECT_EQ(gold.buy_image->color, gold.wornColor);
  EXPECT_EQ(status(classic), "WEAR");
  EXPECT_EQ(classic.buy_image->color, classic.ownedColor);
}

}  // namespace
}  // namespace ra::test
