// The player's rope arm built in code: a main camera at z = -10 looking along +z (so the pointer's
// world point lies on z = 0), a character with shoulder and hand, static copies of both, the solver
// node carrying the controller and the effects, the rope node with cursor, attachments and tube,
// the drag point with its return node, the grabber and the settings that start the build. The
// rope collides with nothing, so that bodies in a test move only as the test makes them.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ropesim/ParticleAttachment.h"
#include "platform/ropesim/Rope.h"
#include "platform/ropesim/RopeBlueprint.h"
#include "platform/ropesim/RopeCursor.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeSolver.h"
#include "platform/ropesim/RopeSystem.h"
#include "rope/Draggable.h"
#include "rope/PlayerDragger.h"
#include "rope/Player_DragPointHandler.h"
#include "rope/Player_Effects.h"
#include "rope/RopeHandLogic.h"
#include "rope/RopeHandSettings.h"

namespace ra::test {

constexpr float kStep = 0.02f;         // one physics step per frame
constexpr float kFrame60 = 1 / 60.0f;  // some frames without a physics step
constexpr int kBlockingLayer = 8;

class ArmTest : public ::testing::Test {
 protected:
  Engine engine;
  Input& input = engine.subsystem<InputSystem>().input();
  Camera* camera = nullptr;

  // The rig.
  Node* root = nullptr;
  Node* shoulder = nullptr;
  Node* hand = nullptr;
  Node* staticShoulder = nullptr;
  Node* staticHand = nullptr;
  Node* shoulderTarget = nullptr;
  Node* dragPoint = nullptr;
  Node* returnPos = nullptr;
  Node* handModel = nullptr;
  Node* solverNode = nullptr;
  Node* ropeNode = nullptr;
  RopeSolver* solver = nullptr;
  Rope* rope = nullptr;
  RopeCursor* cursor = nullptr;
  RopeExtrudedRenderer* tube = nullptr;
  MeshRenderer* ropeMesh = nullptr;
  RopeHandLogic* rhl = nullptr;
  Player_DragPointHandler* dph = nullptr;
  PlayerDragger* dragger = nullptr;
  RopeHandSettings* settings = nullptr;
  Player_Effects* effects = nullptr;

  void SetUp() override {
    engine.subsystem<RopeSystem>().setColliderSource(nullptr);
    Node& cam = engine.createNode("Camera");
    cam.tag = Camera::kMainTag;
    cam.setPosition({0, 0, -10});
    camera = &cam.addComponent<Camera>();
  }

  /// Builds the arm's rig inactive, lets `tune` set fields, then activates it (the build starts).
  template <class F>
  void buildArm(F&& tune) {
    root = &engine.createNode("Player", nullptr, false);
    shoulder = &root->createChild("Shoulder");
    shoulder->setPosition({-2, -2, 0});
    hand = &root->createChild("Hand");
    hand->setPosition({-1.5f, -2, 0});
    staticShoulder = &root->createChild("StaticShoulder");
    staticHand = &root->createChild("StaticHand");
    returnPos = &staticHand->createChild("ReturnPos");
    handModel = &staticHand->createChild("HandModel");
    shoulderTarget = &root->createChild("ShoulderTarget");
    dragPoint = &root->createChild("DragPoint");
    dragPoint->setPosition({2, 3, 0});

    solverNode = &root->createChild("Solver");
    solver = &solverNode->addComponent<RopeSolver>();
    ropeNode = &solverNode->createChild("Arm");
    rope = &ropeNode->addComponent<Rope>();
    cursor = &ropeNode->addComponent<RopeCursor>();
    auto& first = ropeNode->addComponent<ParticleAttachment>();
    first.target = shoulderTarget;
    first.particleGroup = ParticleAttachment::ParticleGroup::First;
    auto& last = ropeNode->addComponent<ParticleAttachment>();
    last.target = dragPoint;
    last.particleGroup = ParticleAttachment::ParticleGroup::Last;
    tube = &ropeNode->addComponent<RopeExtrudedRenderer>();
    ropeMesh = &ropeNode->addComponent<MeshRenderer>();
    ropeMesh->setSharedMaterial(Material::make(ShaderKind::ToonLit, Color::white(), "rope"));

    dragger = &root->addComponent<PlayerDragger>();
    dph = &root->addComponent<Player_DragPointHandler>();
    dph->rope = rope;
    dph->shoulderRaycatPos = staticShoulder;
    dph->returnPos = returnPos;
    dph->DragPoint = dragPoint;
    dph->launchSpeed = 1000;  // one frame to the target unless a test says otherwise
    dph->retractSpeed = 20;
    dph->blockingLayer = LayerMask(1u << kBlockingLayer);

    rhl = &solverNode->addComponent<RopeHandLogic>();
    rhl->p_dragger = dragger;
    rhl->p_dph = dph;
    rhl->ropeRend = tube;
    rhl->Shoulder = shoulder;
    rhl->Hand = hand;
    rhl->StaticShoulder = staticShoulder;
    rhl->StaticHand = staticHand;
    rhl->attachment1 = &first;
    rhl->rope_thickness = 0.1f;
    rhl->rope_RetreatThickness = 0.05f;
    rhl->LengthChangeSpeed = 6;
    rhl->Debug_HandObj = handModel;

    Node& settingsNode = root->createChild("Settings");
    settings = &settingsNode.addComponent<RopeHandSettings>();
    settings->solver = solver;
    settings->rope = rope;
    settings->rhl = rhl;
    rhl->rhs = settings;
    tune();
    root->setActive(true);
  }
  void buildArm() {
    buildArm([] {});
  }

  /// Frames of dt seconds until the arm runs (at most 10).
  void buildAndRun() {
    buildArm();
    for (int i = 0; i < 10 && !rhl->isInitialized; ++i) frame();
    ASSERT_TRUE(rhl->isInitialized);
  }

  void frame(float dt = kStep) { engine.frame(dt); }
  void frames(int n, float dt = kStep) {
    for (int i = 0; i < n; ++i) frame(dt);
  }
  Vector2 screenOf(Vector3 world) const {
    Vector3 s = camera->worldToScreenPoint(world);
    return {s.x, s.y};
  }
  void press(Vector3 world) { input.pushPointer(PointerAction::Down, screenOf(world)); }
  void moveTo(Vector3 world) { input.pushPointer(PointerAction::Move, screenOf(world)); }
  void lift(Vector3 world) { input.pushPointer(PointerAction::Up, screenOf(world)); }

  /// A static box on the blocking layer.
  Node& obstacle(Vector3 at, Vector3 size, int layer = kBlockingLayer) {
    Node& n = engine.createNode("Obstacle");
    n.layer = layer;
    n.setPosition(at);
    n.addComponent<BoxCollider>().setSize(size);
    return n;
  }
  /// A grabbable box without gravity, tagged "Draggable".
  Draggable& prop(Vector3 at, float size = 1) {
    Node& n = engine.createNode("Prop");
    n.tag = "Draggable";
    n.setPosition(at);
    auto& col = n.addComponent<BoxCollider>();
    col.setSize({size, size, size});
    auto& rb = n.addComponent<RigidBody>();
    rb.setUseGravity(false);
    auto& d = n.addComponent<Draggable>();
    d.rb = &rb;
    d.col = &col;
    return d;
  }
};

}  // namespace ra::test
