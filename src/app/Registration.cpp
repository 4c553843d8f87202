/*
 * Calls the registration function of each platform and game module in one fixed order, then adds
 * two store keys that belong to services. A static flag makes later calls return at once, so any
 * start-up path may call it before names are looked up.
 */
#include "app/Registration.h"

#include "camera/CameraRigTypes.h"
#include "debug/DebugTypes.h"
#include "economy/EconomyTypes.h"
#include "effects/EffectsTypes.h"
#include "enemies/EnemyTypes.h"
#include "flow/FlowTypes.h"
#include "followers/FollowerTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioSystem.h"
#include "platform/camera/CameraTypes.h"
#include "platform/feedback/FeedbackTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/pool/PoolTypes.h"
#include "platform/ragdoll/RagdollTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ropesim/RopeSimTypes.h"
#include "platform/services/Device.h"
#include "platform/services/ServicesTypes.h"
#include "platform/store/StoreKeys.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"
#include "rope/GrabbingTypes.h"
#include "rope/RopeArmTypes.h"
#include "rope/RopeToolTypes.h"
#include "toolkit/ControlTypes.h"
#include "toolkit/SimpleControllerTypes.h"

namespace ra {

void registerAllTypes() {
  static bool done = false;
  if (done) return;
  // Set before the work starts, so a call made from inside a registration function returns instead
  // of recursing. The flag has no lock: the first call must not overlap another.
  done = true;
  // Platform first: game types may name platform types as their bases or field types.
  registerPhysicsTypes();
  registerRopeSimTypes();
  registerAnimTypes();
  registerRagdollTypes();
  registerRenderTypes();
  registerUiTypes();
  registerTweenTypes();
  registerCameraTypes();
  registerPoolTypes();
  registerServicesTypes();
  registerFeedbackTypes();
  // The game's own modules start here; a new platform module belongs above this line.
  registerDebugTypes();
  registerEffectsTypes();
  registerFlowTypes();
  registerGrabbingTypes();
  registerEnemyTypes();
  registerRopeArmTypes();
  registerEconomyTypes();
  registerSimpleControllerTypes();
  registerControlTypes();
  registerCameraRigTypes();
  registerFollowerTypes();
  registerRopeToolTypes();
  // The services' own settings, which no component type registers.
  registerStoreKey(Device::kVibrationOnKey, "Device");
  registerStoreKey(AudioSystem::kSoundOnKey, "AudioSystem");
}

}  // namespace ra
