// Drives a dynamic camera's Multiplier from how far a rope reaches: 0 at MinLength, 1 at
// MaxLength, eased, so a level's camera rises and pulls back while the arm stretches far and
// comes back as it shortens.
#pragma once
#include "camera/Tesk_DynamicCamera.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ropesim/Rope.h"

namespace ra {

class ReachCameraDriver : public Component {
 public:
  Ref<Rope> rope;
  /// The dynamic camera driven; the one on this node when unset.
  Ref<Tesk_DynamicCamera> dynamicCamera;
  /// Rope lengths (world units) that map to Multiplier 0 and 1.
  float MinLength = 1.4f;
  float MaxLength = 7;
  /// Seconds the Multiplier takes to settle on a new reach.
  float Smoothing = 0.4f;

  void onFirstFrame() override;
  void onFrame() override;

 private:
  float velocity_ = 0;
};

}  // namespace ra
