// Components, structs and assets that the data tests' fixture files name.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Curve.h"
#include "platform/core/Gradient.h"
#include "platform/core/Node.h"
#include "platform/core/Ref.h"
#include "platform/core/WiredEvent.h"
#include "platform/data/LayerMask.h"
#include "platform/data/TemplateRef.h"

namespace ra::test {

enum class Mode { Idle, Run };

struct Stats {
  float hp = 1;
  int level = 0;
};

// The destructor must be virtual: Everything::effects owns its entries through Effect pointers,
// and an entry may be a Flash.
struct Effect {
  virtual ~Effect() = default;
  float intensity = 1;
};
struct Flash : Effect {
  Color color;
};

struct Item {
  std::string itemName;
  int price = 0;
};

/// Records its calls into a shared log: "Name.onCreate (parent Parent)".
class Recorder : public Component {
 public:
  static std::vector<std::string>& log();
  void onCreate() override;
  void onEnable() override { log().push_back(node().name + ".onEnable"); }
};

class Target : public Component {
 public:
  int hits = 0;
  float last = 0;
  void Hit() { ++hits; }
  // Adds up rather than replaces: Add(2) followed by Add(3) leaves last at 5.
  void Add(float v) { last += v; }
};

// Gathers many kinds of field in one component, from plain numbers to references, assets and wired
// events, so that a single fixture node can exercise them. A new field also needs its line in
// registerTypes(), or data cannot name it.
class Everything : public Component {
 public:
  float f = 0;
  double d = 0;
  int i = 0;
  int64_t big = 0;
  uint32_t filter = 0;
  bool b = false;
  std::string s;
  Mode mode = Mode::Idle;
  Vector2 v2;
  Vector3 v3;
  Quaternion q;
  Color c;
  Curve curve;
  Gradient grad;
  std::vector<int> list;
  std::optional<float> maybe;
  Ref<Node> node;
  Ref<Target> target;
  Ref<Target> firstTarget;
  std::vector<Ref<Node>> refs;
  // Shared ownership: several components can hold the same Item, which lives until the last of
  // them lets go.
  std::shared_ptr<Item> item;
  TemplateRef prefab;
  WiredEvent<> onHit;
  WiredEvent<float> onValue;
  Stats stats;
  // Owns its entries, which also makes the component impossible to copy.
  std::vector<std::unique_ptr<Effect>> effects;
  LayerMask blocking;
  LayerMask rawMask;

  Ref<Node> aim() const { return aim_; }
  // Counts each call, even one that sets the same node again, so a test can tell that a value came
  // in through the setter.
  void setAim(Ref<Node> n) {
    aim_ = n;
    ++aimSets;
  }
  int aimSets = 0;

 private:
  Ref<Node> aim_;
};

/// Registers the types above once and points the asset root at the fixtures.
void useFixtures();

}  // namespace ra::test
