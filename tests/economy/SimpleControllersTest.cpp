/*
 * Runs a keyboard mover, a pointer dragger and a collision relay inside a live engine and checks
 * what they do to node positions and listeners. The motion tests push input events and then
 * advance frames, because the effect is read from the node only after a frame has run. The relay
 * is tested twice: once by calling its contact handlers directly, once by letting physics produce
 * a trigger hit that reaches an item and the store. Relay nodes are built inactive and switched on
 * when complete, since the relay looks for its colliders at creation.
 */
#include "EconomyFixture.h"
#include "economy/Meta_Item.h"
#include "platform/camera/Camera.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/RigidBody.h"
#include "toolkit/TeskMovementDragger.h"
#include "toolkit/Tesk_OtherCollisions.h"
#include "toolkit/Tesk_WASD_Controller.h"

namespace ra::test {
namespace {

class SimpleControllersTest : public EconomyFixture {
 protected:
  // Looked up through the engine pointer on each call, so it still reaches the right input after a
  // test replaces the engine.
  Input& input() { return engine->subsystem<InputSystem>().input(); }
};

TEST_F(SimpleControllersTest, TheKeyboardMoverEasesAlongTheFloorPlaneOnly) {
  Node& n = engine->createNode("Mover");
  n.setPosition({1, 2, 3});
  n.addComponent<Tesk_WASD_Controller>().speed = 6;
  frames(5);
  EXPECT_EQ(n.position(), (Vector3{1, 2, 3}));  // no key: no motion
  // Both keys stay down until the matching false is pushed, so they are held for all 30 measured
  // frames.
  input().pushKey("d", true);
  input().pushKey("w", true);
  std::vector<float> steps;
  for (int i = 0; i < 30; ++i) {
    float x = n.position().x;
    frames(1);
    steps.push_back(n.position().x - x);
  }
  EXPECT_GT(steps[0], 0);
  EXPECT_LT(steps[0], steps[5]);  // the axis eases in
  // With the axis fully in, a step is speed times frame time. Two keys are down and x alone still
  // reaches the full 6, so the diagonal is not scaled down to unit length.
  EXPECT_NEAR(steps.back(), 6 * kFrame, 1e-4);
  // The start was (1, 2, 3), so equal offsets in x and z mean that both keys ease at the same
  // rate.
  EXPECT_NEAR(n.position().z - 3, n.position().x - 1, 1e-4);
  EXPECT_EQ(n.position().y, 2);
  input().pushKey("d", false);
  input().pushKey("w", false);
  // The release takes effect in this frame. Motion in the frame after it can then come only from
  // the axis easing back to zero.
  frames(1);
  float x = n.position().x;
  frames(1);
  EXPECT_GT(n.position().x, x);  // and eases out
}

TEST_F(SimpleControllersTest, TheDraggerKeepsTheGrabOffsetAndDepthOrTheFloor) {
  for (bool zAxis : {false, true}) {
    SCOPED_TRACE(zAxis);
    // Each mode gets its own engine, so the camera and box of the first pass are gone in the
    // second.
    engine = std::make_unique<Engine>();
    Node& camNode = engine->createNode("Main Camera");
    camNode.tag = "MainCamera";
    camNode.setPosition({0, 0, -10});
    Camera& cam = camNode.addComponent<Camera>();
    Node& box = engine->createNode("Box");
    box.setPosition({0, 2, 0});
    box.addComponent<BoxCollider>();
    auto& dragger = box.addComponent<TeskMovementDragger>();
    dragger.ZAxis = zAxis;
    frames(2);
    // The press is off the box's centre on purpose: the centre is (0, 2) and the grab (0.2, 2.2).
    // Moving the pointer to (1.2, 3.2) must then put the centre at (1, 3); a box snapped to the
    // pointer would end at (1.2, 3.2).
    Vector3 grab = cam.worldToScreenPoint({0.2f, 2.2f, 0});
    input().pushPointer(PointerAction::Down, grab.xy());
    frames(1);
    Vector3 to = cam.worldToScreenPoint({1.2f, 3.2f, 0});
    input().pushPointer(PointerAction::Move, to.xy());
    frames(1);
    Vector3 p = box.position();
    // In floor mode x follows as usual, but the height becomes exactly 0 and the pointer's rise of
    // one unit is not turned into z.
    if (zAxis) {
      EXPECT_NEAR(p.x, 1, 1e-3);
      EXPECT_EQ(p.y, 0);  // on the floor from the first drag frame
      EXPECT_NEAR(p.z, 0, 1e-3);
    } else {
      EXPECT_NEAR(p.x, 1, 1e-3);
      EXPECT_NEAR(p.y, 3, 1e-3);
      EXPECT_NEAR(p.z, 0, 1e-3);  // the depth it was grabbed at
    }
    input().pushPointer(PointerAction::Up, to.xy());
    frames(1);
    // A press beside the box drags nothing.
    input().pushPointer(PointerAction::Down, {5, 5});
    frames(1);
    input().pushPointer(PointerAction::Move, {50, 50});
    frames(1);
    EXPECT_EQ(box.position(), p);
    input().pushPointer(PointerAction::Up, {50, 50});
    frames(1);
  }
}

/// Records what each of the eight relays raised.
struct Relayed {
  // Kept in the order raised, so comparing the list checks order and repeats as well as which
  // events came.
  std::vector<std::string> events;
  // The listeners capture this and are not removed, so nothing may raise these events once the
  // recorder is gone.
  void wire(Tesk_OtherCollisions& r) {
    r.m_OnCollisionEnterEvent.addListener([this](ContactInfo) { events.push_back("enter"); });
    r.m_OnCollisionExitEvent.addListener([this](ContactInfo) { events.push_back("exit"); });
    r.m_OnTriggerEnterEvent.addListener([this](Ref<Collider>) { events.push_back("trigger enter"); });
    r.m_OnTriggerExitEvent.addListener([this](Ref<Collider>) { events.push_back("trigger exit"); });
    r.m_OnCollisionEnterEvent2D.addListener([this](Contact2D) { events.push_back("enter 2D"); });
    r.m_OnCollisionExitEvent2D.addListener([this](Contact2D) { events.push_back("exit 2D"); });
    r.m_OnTriggerEnterEvent2D.addListener([this](Ref<Collider2D>) { events.push_back("trigger enter 2D"); });
    r.m_OnTriggerExitEvent2D.addListener([this](Ref<Collider2D>) { events.push_back("trigger exit 2D"); });
  }
  // Calls all eight handlers whatever colliders the relay's node has, so an event that is absent
  // from the record was held back by the relay itself.
  static void notifyAll(Tesk_OtherCollisions& r, Collider& c3, Collider2D& c2) {
    r.onContactBegin(ContactInfo{});
    r.onContactEnd(ContactInfo{});
    r.onTriggerEnter(c3);
    r.onTriggerExit(c3);
    r.onContactBegin2D(Contact2D{});
    r.onContactEnd2D(Contact2D{});
    r.onTriggerEnter2D(c2);
    r.onTriggerExit2D(c2);
  }
};

TEST_F(SimpleControllersTest, RelaysPassOnlyTheFamiliesOfTheCollidersFoundAtCreation) {
  using V = std::vector<std::string>;
  // The order must match the calls in notifyAll, 3D before 2D, because the lists are compared
  // element by element.
  const V threeD{"enter", "exit", "trigger enter", "trigger exit"};
  const V twoD{"enter 2D", "exit 2D", "trigger enter 2D", "trigger exit 2D"};
  V both = threeD;
  both.insert(both.end(), twoD.begin(), twoD.end());
  struct Case {
    bool has3D, has2D;
    V expected;
  };
  const Case cases[] = {{true, true, both}, {true, false, threeD}, {false, true, twoD}, {false, false, {}}};
  Node& others = engine->createNode("Others");
  // The colliders passed as the other party sit on separate nodes, so they do not count as the
  // relay's own.
  Collider& other3 = others.addComponent<BoxCollider>();
  Collider2D& other2 = others.createChild("Flat").addComponent<BoxCollider2D>();
  for (const Case& c : cases) {
    Node& n = engine->createNode("Relay", nullptr, false);
    if (c.has3D) n.addComponent<BoxCollider>();
    if (c.has2D) n.addComponent<BoxCollider2D>();
    auto& relay = n.addComponent<Tesk_OtherCollisions>();
    n.setActive(true);
    // In the cases without a 3D collider this would turn HasCollider true if the relay looked
    // again.
    n.addComponent<SphereCollider>();  // added later: not noticed
    Relayed seen;
    seen.wire(relay);
    Relayed::notifyAll(relay, other3, other2);
    EXPECT_EQ(seen.events, c.expected);
    EXPECT_EQ(relay.HasCollider, c.has3D);
    EXPECT_EQ(relay.Has2DCollider, c.has2D);
  }
}

// The shipped pickup: a still trigger with a relay wired to PickUpItem, hit by a falling body.
TEST_F(SimpleControllersTest, ABodyFallingThroughAPickupTriggerPicksItUpOnce) {
  auto gems = itemType("Gems");
  Node& gem = engine->createNode("Gem", nullptr, false);
  auto& trigger = gem.addComponent<SphereCollider>();
  trigger.setTrigger(true);
  auto& item = gem.addComponent<Meta_Item>();
  item._itemType = gems;
  item.Value = 2;
  auto& relay = gem.addComponent<Tesk_OtherCollisions>();
  relay.m_OnTriggerEnterEvent.addListener([&item](Ref<Collider>) { item.PickUpItem(nullptr); });
  gem.setActive(true);
  Node& rock = engine->createNode("Rock");
  rock.setPosition({0, 3, 0});
  rock.addComponent<RigidBody>();
  rock.addComponent<SphereCollider>();
  // The frames go on after the hit, which gives a repeated pickup time to show.
  for (int i = 0; i < 120; ++i) frames(1);
  EXPECT_FALSE(gem.activeSelf());
  // Value is 2, so one pickup stores 2 and a second would make it 4.
  EXPECT_EQ(store().getInt("Gems"), 2);
}

}  // namespace
}  // namespace ra::test
