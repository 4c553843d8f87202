/*
 * Holds what the data tests share: the call log, the registration of the test types and the reset
 * to run before reading fixtures. registerTypes ties C++ members to the names used in JSON, and
 * Recorder's callbacks write to one list for the whole process.
 */
#include "TestTypes.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/TypeBuilder.h"

namespace ra::test {

// Created on first use and handed out by reference, so a caller that wants to compare before and
// after must take a copy.
std::vector<std::string>& Recorder::log() {
  static std::vector<std::string> lines;
  return lines;
}

// Reads the parent at the moment of creation, which shows whether the node was already attached:
// "Enemy.onCreate (parent Spawner)", or "-" for none.
void Recorder::onCreate() {
  Node* p = node().parent();
  log().push_back(node().name + ".onCreate (parent " + (p ? p->name : std::string("-")) + ")");
}

static void registerTypes() {
  auto& r = Registry::instance();
  r.enumeration<Mode>({{"Idle", Mode::Idle}, {"Run", Mode::Run}});
  r.structure<Stats>("Stats").field("hp", &Stats::hp).field("level", &Stats::level);
  r.structure<Effect>("Effect").field("intensity", &Effect::intensity);
  // Naming the base is what lets a Flash stand in a list of Effect; a type without it, such as
  // Target, is refused there.
  r.structure<Flash>("Flash").base<Effect>().field("color", &Flash::color);
  r.asset<Item>("Item").field("itemName", &Item::itemName).field("price", &Item::price);
  r.component<Recorder>("Recorder");
  r.component<Target>("Target")
      .field("hits", &Target::hits)
      .method("Hit", &Target::Hit)
      .method("Add", &Target::Add);
  r.component<Everything>("Everything")
      .field("f", &Everything::f)
      .field("d", &Everything::d)
      .field("i", &Everything::i)
      .field("big", &Everything::big)
      .field("filter", &Everything::filter)
      .field("b", &Everything::b)
      .field("s", &Everything::s)
      .field("mode", &Everything::mode)
      .field("v2", &Everything::v2)
      .field("v3", &Everything::v3)
      .field("q", &Everything::q)
      .field("c", &Everything::c)
      .field("curve", &Everything::curve)
      .field("grad", &Everything::grad)
      .field("list", &Everything::list)
      .field("maybe", &Everything::maybe)
      .field("node", &Everything::node)
      .field("target", &Everything::target)
      .field("firstTarget", &Everything::firstTarget)
      .field("refs", &Everything::refs)
      .field("item", &Everything::item)
      .field("prefab", &Everything::prefab)
      .field("onHit", &Everything::onHit)
      .field("onValue", &Everything::onValue)
      .field("stats", &Everything::stats)
      .field("effects", &Everything::effects)
      .field("blocking", &Everything::blocking)
      .field("rawMask", &Everything::rawMask)
      .property("aim", &Everything::aim, &Everything::setAim);
}

// Types are registered once per process, but the root and the log are set again on each call,
// since an earlier test may have changed them.
void useFixtures() {
  static bool registered = false;
  if (!registered) registerTypes();
  registered = true;
  AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  Recorder::log().clear();
}

}  // namespace ra::test
