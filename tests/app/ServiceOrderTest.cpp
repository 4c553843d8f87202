// The engine's services run in the one order ServiceSlot gives, whatever order they were created
// in, and the services' hooks interleave with the components' calls as the frame order says.
#include <gtest/gtest.h>

#include <string>
#include <typeinfo>
#include <vector>

#include "platform/anim/AnimatorSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraSystem.h"
#include "platform/camera/VirtualCameraRig.h"
#include "platform/core/Engine.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/pool/ObjectPool.h"
#include "platform/ragdoll/FullBodyIkSystem.h"
#include "platform/render/DebugLines.h"
#include "platform/render/RenderSystem.h"
#include "platform/ropesim/RopeSystem.h"
#include "platform/services/Analytics.h"
#include "platform/services/Device.h"
#include "platform/services/Social.h"
#include "platform/store/StoreSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiPointerBridge.h"

namespace ra {
namespace {

template <class T>
std::string nameOf() {
  return typeid(T).name();
}

TEST(ServiceOrder, EveryServiceRunsInItsSlotWhateverTheCreationOrder) {
  // Run order, first to last. A change here changes what a frame does: move with care.
  const std::vector<std::string> expected = {
      nameOf<InputSystem>(),     nameOf<UiPointerBridge>(), nameOf<AnimatorSystem>(), nameOf<FullBodyIkSystem>(),
      nameOf<VirtualCameraRig>(), nameOf<PhysicsWorld>(),    nameOf<UISystem>(),       nameOf<CameraSystem>(),
      nameOf<Device>(),          nameOf<StoreSystem>(),     nameOf<Analytics>(),      nameOf<Social>(),
      nameOf<Tweens>(),          nameOf<ObjectPool>(),      nameOf<DebugLines>(),     nameOf<PhysicsWorld2D>(),
      nameOf<RopeSystem>(),      nameOf<RenderSystem>(),    nameOf<AudioSystem>(),
      nameOf<SceneManager>(),
  };
  Engine engine;
  // Last first: creation order must not matter.
  engine.subsystem<SceneManager>();
  engine.subsystem<AudioSystem>();
  engine.subsystem<RenderSystem>();
  engine.subsystem<RopeSystem>();
  engine.subsystem<PhysicsWorld2D>();
  engine.subsystem<DebugLines>();
  engine.subsystem<ObjectPool>();
  engine.subsystem<Tweens>();
  engine.subsystem<Social>();
  engine.subsystem<Analytics>();
  engine.subsystem<StoreSystem>();
  engine.subsystem<Device>();
  engine.subsystem<CameraSystem>();
  engine.subsystem<UISystem>();
  engine.subsystem<PhysicsWorld>();
  engine.subsystem<VirtualCameraRig>();
  engine.subsystem<FullBodyIkSystem>();
  engine.subsystem<AnimatorSystem>();
  engine.subsystem<UiPointerBridge>();
  engine.subsystem<InputSystem>();
  std::vector<std::string> ran;
  for (const Subsystem* s : engine.services()) ran.push_back(typeid(*s).name());
  EXPECT_EQ(ran, expected);
}

// One frame with a step due, recorded by a component and by a service probe placed between two
// slots: the services' hooks come where the frame order puts them, notably afterOnFrame before
// any onAfterFrame and afterOnAfterFrame after them.
std::vector<std::string>* gLog = nullptr;

struct Probe : Subsystem {
  explicit Probe(Engine&) {}
  int order() const override { return serviceOrder(ServiceSlot::StepRigidBodies) + 5; }
  void frameBegin() override { gLog->push_back("service frameBegin"); }
  void physicsStep(float) override { gLog->push_back("service physicsStep"); }
  void afterOnFrame() override { gLog->push_back("service afterOnFrame"); }
  void afterOnAfterFrame() override { gLog->push_back("service afterOnAfterFrame"); }
  void render() override { gLog->push_back("service render"); }
  void frameEnd() override { gLog->push_back("service frameEnd"); }
};

struct Calls : Component {
  void onPhysicsStep() override { gLog->push_back("component onPhysicsStep"); }
  void onFrame() override { gLog->push_back("component onFrame"); }
  void onAfterFrame() override { gLog->push_back("component onAfterFrame"); }
};

TEST(ServiceOrder, ServiceHooksInterleaveWithComponentCallsInFrameOrder) {
  std::vector<std::string> log;
  gLog = &log;
  Engine engine;
  engine.subsystem<Probe>();
  Calls& calls = engine.createNode("Calls").addComponent<Calls>();
  auto sequence = [&]() -> Sequence {
    co_await NextFrame{};
    log.push_back("frame sequence");
  };
  calls.startSequence(sequence());
  engine.frame(engine.time().fixedDeltaTime);
  EXPECT_EQ(log, (std::vector<std::string>{"service frameBegin", "component onPhysicsStep", "service physicsStep",
                                           "component onFrame", "service afterOnFrame", "frame sequence",
                                           "component onAfterFrame", "service afterOnAfterFrame", "service render",
                                           "service frameEnd"}));
  gLog = nullptr;
}

}  // namespace
}  // namespace ra
