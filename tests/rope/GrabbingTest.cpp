// Grabbing: detection under the pointer, the grab offset and depth kept during a hold, the held
// flag switching only on a change, and the reset that frees the object.
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "rope/Draggable.h"
#include "rope/PlayerDragger.h"
#include "support/ExpectNear.h"

namespace ra {
namespace {

// One grabbable object together with the parts the tests inspect. The two counters are raised by
// listeners that hold this struct's address, so it must not move in memory while its events can
// still fire.
struct Prop {
  Node* node = nullptr;
  Draggable* grab = nullptr;
  RigidBody* body = nullptr;
  // Stays null when the object is made without an outline.
  OutlineRenderer* outline = nullptr;
  int began = 0, ended = 0;
};

class GrabbingTest : public ::testing::Test {
 protected:
  Engine engine;
  PhysicsWorld& world = engine.subsystem<PhysicsWorld>();
  Camera* cam = nullptr;
  PlayerDragger* dragger = nullptr;
  // Holding each entry by pointer keeps its address fixed when the vector grows. The references
  // handed out by prop() and the pointers captured by the listeners depend on that.
  std::vector<std::unique_ptr<Prop>> props;

  // Gravity is switched off so that a released body moves only through velocity left over from the
  // drag. With the camera at z = -10, an object at z = 0 has a depth of 10, the number used
  // throughout the tests.
  void SetUp() override {
    PhysicsSettings s = world.settings();
    s.gravity = Vector3{};
    world.setSettings(s);
    Node& camNode = engine.createNode("Camera");
    camNode.tag = Camera::kMainTag;
    camNode.setPosition({0, 0, -10});
    cam = &camNode.addComponent<Camera>();
    dragger = &engine.createNode("Player").addComponent<PlayerDragger>();
  }

  // Leaves the grabber's body and collider fields unset. Both components are added before the
  // Draggable, which has to find them on its own node.
  Prop& prop(const char* name, Vector3 at, bool withOutline = true) {
    auto p = std::make_unique<Prop>();
    Node& n = engine.createNode(name);
    n.tag = "Draggable";
    n.setPosition(at);
    n.addComponent<BoxCollider>();
    p->body = &n.addComponent<RigidBody>();
    if (withOutline) {
      p->outline = &n.addComponent<OutlineRenderer>();
      // Starts disabled, as the object is not held yet; from here on its state should mirror the
      // held flag.
      p->outline->setEnabled(false);
    }
    p->grab = &n.addComponent<Draggable>();
    p->grab->outline = p->outline;
    Prop* raw = p.get();
    p->grab->OnBeingDragged.addListener([raw] { ++raw->began; });
    p->grab->OnStoppedBeingDragged.addListener([raw] { ++raw->ended; });
    p->node = &n;
    props.push_back(std::move(p));
    return *raw;
  }

  /// Moves the pointer to a screen point (pixels) at once.
  void pointerAt(Vector2 screen) {
    Input& in = engine.subsystem<InputSystem>().input();
    in.pushPointer(PointerAction::Move, screen);
    // A pushed move takes effect when the input frame begins. A zero-length input frame applies it
    // without an engine frame, so no physics step runs between aiming and detecting.
    in.beginFrame(0);
  }
  /// Pointer over a world point.
  void pointerOver(Vector3 at) { pointerAt(cam->worldToScreenPoint(at).xy()); }
  // Depth is measured from the camera, so 10 gives a point on the z = 0 plane.
  Vector3 pointerWorld(float depth) {
    Vector2 p = engine.subsystem<InputSystem>().input().pointerPosition();
    return cam->screenToWorldPoint({p.x, p.y, depth});
  }
};

TEST_F(GrabbingTest, UnsetBodyAndColliderComeFromTheOwnNode) {
  Prop& a = prop("A", {0, 0, 0});
  EXPECT_EQ(a.grab->rb.get(), a.body);
  EXPECT_EQ(a.grab->col.get(), a.node->getComponent<Collider>());
}

TEST_F(GrabbingTest, DetectionPicksOnlyGrabbablesAndKeepsTheLastHit) {
  Prop& a = prop("A", {0, 0, 0});
  Prop& b = prop("B", {3, 2, 5});
  engine.createNode("Wall").setPosition({-3, 0, 0});
  engine.find("Wall")->addComponent<BoxCollider>();  // hit by rays, not grabbable
  struct Case {
    const char* what;
    Vector3 over;  // world point under the pointer
    Prop* expect;  // null: a miss that keeps the previous selection
  };
  // Row order matters: a miss must keep what the rows before it selected. The wall and the first
  // empty spot therefore keep A, and the last row keeps B.
  const Case cases[] = {
      {"centre of A", {0, 0, -0.5f}, &a},    {"plain wall", {-3, 0, -0.5f}, nullptr},
      {"empty space", {0, 5, 0}, nullptr},   {"B", {3, 2, 4.5f}, &b},
      {"empty again", {-8, -8, 0}, nullptr},
  };
  LogCapture log;
  int attempts = 0;
  for (const Case& c : cases) {
    Draggable* before = dragger->CurrentDetectedObject.get();
    Vector3 pointBefore = dragger->screenPoint, offsetBefore = dragger->CurrentOffset;
    pointerOver(c.over);
    Draggable* got = dragger->DetectObject();
    ++attempts;
    // Each call logs once, whether it hits or misses.
    EXPECT_EQ(log.count("detecting"), attempts) << c.what;
    if (c.expect) {
      EXPECT_EQ(got, c.expect->grab) << c.what;
      EXPECT_EQ(dragger->CurrentDetectedObject.get(), c.expect->grab) << c.what;
      // The stored point is the projected centre of the object, not the pointer position. For B at
      // z = 5 its depth is 15.
      expectNear(dragger->screenPoint, cam->worldToScreenPoint(c.expect->node->position()));
    } else {
      EXPECT_EQ(got, nullptr) << c.what;
      EXPECT_EQ(dragger->CurrentDetectedObject.get(), before) << c.what;
      expectNear(dragger->screenPoint, pointBefore);
      expectNear(dragger->CurrentOffset, offsetBefore);
    }
  }
}

TEST_F(GrabbingTest, AnObjectCaughtAtItsEdgeKeepsItsOffsetAndDepth) {
  Prop& a = prop("A", {0, 0, 0});
  // The turn gives the object a rotation that dragging could disturb; the loop checks that only
  // the position changes.
  a.node->setEulerAngles({0, 30, 0});
  Quaternion turned = a.node->rotation();
  // The pointer is over a point of the front face near its corner; A's centre sits at the
  // origin, so the offset is minus the pointer's world point at the centre's depth.
  pointerOver({0.35f, 0.3f, -0.5f});
  ASSERT_EQ(dragger->DetectObject(), a.grab);
  Vector3 under = pointerWorld(10);
  expectNear(dragger->CurrentOffset, -under);
  EXPECT_NEAR(dragger->screenPoint.z, 10, 1e-3f);
  // Guards against a trivial pass with a zero offset. The aimed point is at depth 9.5, so at depth
  // 10 it scales to about (0.37, 0.32), roughly 0.49 from the centre.
  EXPECT_GT(dragger->CurrentOffset.length(), 0.3f);

  a.grab->setIsBeingDragged(true);
  // The last point has a negative x, outside the screen, and the object must still follow it.
  const Vector2 path[] = {{100, 200}, {900, 1700}, {540, 960}, {-50, 3000}};
  for (Vector2 p : path) {
    pointerAt(p);
    dragger->DragObject();
    engine.frame(engine.time().fixedDeltaTime);  // a held body stays where it was put
    Vector3 at = a.node->position();
    EXPECT_NEAR(cam->worldToScreenPoint(at).z, 10, 1e-3f) << "depth in front of the camera";
    expectNear(at - pointerWorld(10), dragger->CurrentOffset);
    EXPECT_NEAR(Quaternion::angle(a.node->rotation(), turned), 0, 0.01f);
  }
}

TEST_F(GrabbingTest, HeldFlagAppliesOnlyOnAChange) {
  Prop& a = prop("A", {0, 0, 0});
  struct Write {
    bool value;
    int began, ended;
  };
  // The first write repeats the initial state and must raise nothing. Repeating true or false
  // later leaves both counts as they were, and only the final change to true brings began to 2.
  const Write writes[] = {{false, 0, 0}, {true, 1, 0},  {true, 1, 0},
                          {false, 1, 1}, {false, 1, 1}, {true, 2, 1}};
  for (const Write& w : writes) {
    a.grab->setIsBeingDragged(w.value);
    EXPECT_EQ(a.grab->isBeingDragged(), w.value);
    EXPECT_EQ(a.began, w.began);
    EXPECT_EQ(a.ended, w.ended);
    // Body and outline must match the flag on every row, including those that raise no event.
    EXPECT_EQ(a.body->isKinematic(), w.value);
    EXPECT_EQ(a.outline->enabled(), w.value);
  }
}

TEST_F(GrabbingTest, MissingOutlineAndEmptyEventsAreSkipped) {
  Prop& a = prop("A", {0, 0, 0}, false);
  a.grab->OnBeingDragged.clear();
  a.grab->setIsBeingDragged(true);
  EXPECT_TRUE(a.body->isKinematic());
  // Drops only the grabber's reference. The body itself lives on and keeps the kinematic state set
  // by the first call.
  a.grab->rb.reset();
  a.grab->setIsBeingDragged(false);
  EXPECT_TRUE(a.body->isKinematic()) << "no body to switch";
}

TEST_F(GrabbingTest, ResetFreesTheHeldObjectWithoutVelocity) {
  Prop& a = prop("A", {0, 0, 0});
  pointerOver({0, 0, -0.5f});
  ASSERT_EQ(dragger->DetectObject(), a.grab);
  a.grab->setIsBeingDragged(true);
  // The object is carried 0.3 units per step, ending at x = 2.7, so a release that passed on the
  // drag speed would show up as drift below.
  for (int i = 0; i < 10; ++i) {
    pointerOver({float(i) * 0.3f, 0, 0});
    dragger->DragObject();
    engine.frame(engine.time().fixedDeltaTime);
  }
  LogCapture log;
  dragger->ResetSelectedObject();
  EXPECT_FALSE(a.grab->isBeingDragged());
  EXPECT_FALSE(a.body->isKinematic());
  EXPECT_FALSE(a.outline->enabled());
  EXPECT_EQ(a.ended, 1);
  EXPECT_EQ(dragger->CurrentDetectedObject.get(), nullptr);
  EXPECT_TRUE(log.contains("reset drag"));
  Vector3 at = a.node->position();
  for (int i = 0; i < 5; ++i) engine.frame(engine.time().fixedDeltaTime);
  expectNear(a.node->position(), at, 0.01f);
  expectNear(a.body->velocity(), {}, 0.01f);

  // Nothing selected any more: the move does nothing; a second reset only logs.
  pointerOver({-4, 0, 0});
  dragger->DragObject();
  expectNear(a.node->position(), at, 0.01f);
  dragger->ResetSelectedObject();
  // The capture began before the first reset, so the count covers both calls. The ended count
  // stays at 1 because the second reset had no object to release.
  EXPECT_EQ(log.count("reset drag"), 2);
  EXPECT_EQ(a.ended, 1);
}

TEST_F(GrabbingTest, ResetOfANotHeldSelectionLeavesItsFlag) {
  Prop& a = prop("A", {0, 0, 0});
  pointerOver({0, 0, -0.5f});
  ASSERT_EQ(dragger->DetectObject(), a.grab);
  dragger->ResetSelectedObject();
  // The object was detected but never held, so clearing the selection must not report the end of a
  // drag.
  EXPECT_EQ(a.ended, 0);
  EXPECT_EQ(dragger->CurrentDetectedObject.get(), nullptr);
  EXPECT_NEAR(dragger->screenPoint.z, 10, 1e-3f) << "kept from the last detection";
}

// A reset acts on the current selection alone. Once detection has moved on to B, it no longer
// reaches A, which stays held and kinematic until its own flag is cleared.
TEST_F(GrabbingTest, ASecondDetectionDuringAHoldMovesTheSelection) {
  Prop& a = prop("A", {0, 0, 0});
  Prop& b = prop("B", {3, 0, 0});
  pointerOver({0, 0, -0.5f});
  dragger->DetectObject();
  a.grab->setIsBeingDragged(true);
  pointerOver({3, 0, -0.5f});
  ASSERT_EQ(dragger->DetectObject(), b.grab);
  dragger->ResetSelectedObject();
  EXPECT_TRUE(a.grab->isBeingDragged()) << "the first object keeps its held state";
  EXPECT_TRUE(a.body->isKinematic());
  EXPECT_FALSE(b.grab->isBeingDragged());
}

TEST_F(GrabbingTest, NoMainCameraDetectsNothing) {
  Prop& a = prop("A", {0, 0, 0});
  cam->node().destroy();
  engine.frame(1 / 60.0f);
  LogCapture log;
  // Aims by pixels because pointerOver() would project through the camera that has just been
  // destroyed.
  pointerAt({540, 960});
  EXPECT_EQ(dragger->DetectObject(), nullptr);
  EXPECT_TRUE(log.contains("detecting"));
  (void)a;
}

}  // namespace
}  // namespace ra
