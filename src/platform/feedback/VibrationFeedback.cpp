#include "platform/feedback/VibrationFeedback.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/services/Device.h"

namespace ra {

void VibrationFeedback::CustomPlayFeedback(Vector3, float) {
  if (!Active || !owner()) return;
  Device& device = owner()->engine().subsystem<Device>();
  if (device.vibrationOn()) device.vibrate();
}

void VibrationFeedbackComponent::CustomPlayFeedback(Vector3, float) {
  if (!Active) return;
  Device& device = engine().subsystem<Device>();
  if (device.vibrationOn()) device.vibrate();
}

}  // namespace ra
