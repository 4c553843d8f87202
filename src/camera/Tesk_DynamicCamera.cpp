#include "camera/Tesk_DynamicCamera.h"

#include "platform/core/Engine.h"
#include "platform/core/Vector.h"

namespace ra {

void Tesk_DynamicCamera::onFirstFrame() {
  MainCam = Camera::main(engine());
  vcam = getComponent<VirtualCamera>();
  transposer = vcam ? vcam->followOffsetBody() : nullptr;
}

void Tesk_DynamicCamera::UpdateCamera() {
  const float minY = MinMax_YOffset.x, maxY = MinMax_YOffset.y;
  const float minZ = MinMax_ZOffset.x, maxZ = MinMax_ZOffset.y;
  yMultiplier = YCurve.evaluate(Multiplier);
  yAbosulute = minY + yMultiplier * (maxY - minY);
  zMultiplier = ZCurve.evaluate(Multiplier);
  // The engine's clamp, whose order of tests also defines a range given the wrong way round: a
  // value below the first bound gives the first, any other the second.
  CurrentYOffzet = clampf(yAbosulute, minY, maxY);
  zAbosulute = minZ + zMultiplier * (maxZ - minZ);
  CurrentZOffzet = clampf(zAbosulute, minZ, maxZ);
  if (!transposer) {
    VirtualCamera* v = getComponent<VirtualCamera>();
    transposer = v ? v->followOffsetBody() : nullptr;
    if (!transposer) return;
  }
  transposer->followOffset.y = CurrentYOffzet;
  transposer->followOffset.z = -CurrentZOffzet;
  TransposerFollowOffset = transposer->followOffset;
}

}  // namespace ra
