/*
 * Turns the rope's current length into a target from 0 to 1 each frame and eases the dynamic
 * camera's Multiplier toward it.
 */
#include "camera/ReachCameraDriver.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/SmoothDamp.h"

namespace ra {

void ReachCameraDriver::onFirstFrame() {
  if (!dynamicCamera) dynamicCamera = getComponent<Tesk_DynamicCamera>();
}

void ReachCameraDriver::onFrame() {
  Tesk_DynamicCamera* cam = dynamicCamera.get();
  Rope* r = rope.get();
  if (!cam || !r) return;
  const float span = MaxLength - MinLength;
  // With the defaults 1.4 and 7, a length of 4.2 gives 2.8 / 5.6 = 0.5. A span of zero or less
  // gives 0 and avoids the division.
  const float reach = span > 0 ? std::clamp((r->currentLength() - MinLength) / span, 0.0f, 1.0f) : 0.0f;
  const float dt = time().deltaTime;
  cam->Multiplier = smoothDamp(cam->Multiplier, reach, velocity_, Smoothing, kNoMaxSpeed, dt);
}

}  // namespace ra
