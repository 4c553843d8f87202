// A node that goes inactive or is destroyed inside a notification hears nothing more: not the rest
// of that step's begins (three bodies entering a pickup in one step), nor the ends of the pairs it
// leaves. The notification it went in still reaches its other components. The bodies on the other
// side keep every call of their own, ends included.
#include <memory>
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "platform/physics/Physics2D.h"

namespace ra::test {
namespace {

enum class Leave { Stay, Deactivate, DeactivateParent, Destroy };

/// Writes what its node hears into a log the test owns (so it outlives a destroyed node); with a
/// Leave other than Stay, takes its node (or the node's parent) out of play at its first call.
class Ears : public Component {
 public:
  std::vector<std::string>* log = nullptr;
  Leave how = Leave::Stay;
  void onContactBegin(const ContactInfo&) override { hear("begin"); }
  void onContactEnd(const ContactInfo&) override { hear("end"); }
  void onTriggerEnter(Collider&) override { hear("enter"); }
  void onTriggerExit(Collider&) override { hear("exit"); }
  void onContactBegin2D(const Contact2D&) override { hear("begin"); }
  void onContactEnd2D(const Contact2D&) override { hear("end"); }
  void onTriggerEnter2D(Collider2D&) override { hear("enter"); }
  void onTriggerExit2D(Collider2D&) override { hear("exit"); }

 private:
  void hear(const char* what) {
    log->push_back(what);
    if (how == Leave::Stay || log->size() > 1) return;
    Node& target = how == Leave::DeactivateParent ? *node().parent() : node();
    if (how == Leave::Destroy)
      target.destroy();
    else
      target.setActive(false);
  }
};

struct GoneCase {
  const char* name;
  bool twoD;
  bool trigger;  // a pickup-like trigger, else a solid plate the bodies land on
  Leave how;
  // A trigger exit names the other collider, so none comes once that collider is destroyed.
  bool othersHearTheEnd = true;
};

class GoneNodeNotification : public PhysicsTest, public ::testing::WithParamInterface<GoneCase> {
 protected:
  static constexpr int kBodies = 3;
  std::vector<std::string> first, second;  // the receiver's two listeners
  std::vector<std::vector<std::string>> others = std::vector<std::vector<std::string>>(kBodies);

  Ears& ears(Node& n, std::vector<std::string>& log, Leave how = Leave::Stay) {
    auto& e = n.addComponent<Ears>();
    e.log = &log;
    e.how = how;
    return e;
  }
  /// The static receiver under a holder node: the first listener takes it out, the second only hears.
  void receiver(const GoneCase& c) {
    Node& holder = engine.createNode("Holder");
    Node& n = engine.createNode("Receiver", &holder, false);
    if (c.twoD) {
      auto& box = n.addComponent<BoxCollider2D>();
      box.size = {6, 0.5f};
      box.isTrigger = c.trigger;
    } else {
      auto& box = n.addComponent<BoxCollider>();
      box.setSize({6, 0.5f, 2});
      box.setTrigger(c.trigger);
    }
    ears(n, first, c.how);
    ears(n, second);
    n.setActive(true);
  }
  /// Bodies side by side, each already reaching into the receiver: all arrive in the first step.
  void bodies(const GoneCase& c) {
    for (int i = 0; i < kBodies; ++i) {
      Node& n = engine.createNode("Body" + std::to_string(i));
      n.setPosition({float(i) * 1.5f - 1.5f, 0.5f, 0});
      if (c.twoD) {
        n.addComponent<CircleCollider2D>().radius = 0.3f;
        n.addComponent<RigidBody2D>();
      } else {
        n.addComponent<SphereCollider>().setRadius(0.3f);
        n.addComponent<RigidBody>();
      }
      ears(n, others[size_t(i)]);
    }
  }
};

TEST_P(GoneNodeNotification, AGoneNodeHearsNothingMoreAndTheOtherSideHearsAll) {
  const GoneCase& c = GetParam();
  receiver(c);
  bodies(c);
  const std::string begin = c.trigger ? "enter" : "begin";
  const std::string end = c.trigger ? "exit" : "end";
  step(10);  // the receiver goes in the first step; its pairs end in the next
  EXPECT_EQ(first, std::vector<std::string>{begin}) << c.name;
  EXPECT_EQ(second, std::vector<std::string>{begin}) << c.name << ": the node's other component";
  const auto expected = c.othersHearTheEnd ? std::vector<std::string>{begin, end} : std::vector<std::string>{begin};
  for (const auto& o : others) {
    EXPECT_EQ(o, expected) << c.name;
  }
}
std::string caseName(const ::testing::TestParamInfo<GoneCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(
    Cases, GoneNodeNotification,
    ::testing::Values(GoneCase{"TriggerDeactivated", false, true, Leave::Deactivate},
                      GoneCase{"TriggerParentDeactivated", false, true, Leave::DeactivateParent},
                      GoneCase{"TriggerDestroyed", false, true, Leave::Destroy, false},
                      GoneCase{"PlateDeactivated", false, false, Leave::Deactivate},
                      GoneCase{"PlateDestroyed", false, false, Leave::Destroy},
                      GoneCase{"Trigger2DDeactivated", true, true, Leave::Deactivate},
                      GoneCase{"Trigger2DParentDeactivated", true, true, Leave::DeactivateParent},
                      GoneCase{"Trigger2DDestroyed", true, true, Leave::Destroy, false},
                      GoneCase{"Plate2DDeactivated", true, false, Leave::Deactivate},
                      GoneCase{"Plate2DDestroyed", true, false, Leave::Destroy}),
    caseName);

}  // namespace
}  // namespace ra::test
