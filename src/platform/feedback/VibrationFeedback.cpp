/*
 * Sends one vibrate call to the engine's device service per play while the feedback is active;
 * position and intensity have no effect on it.
 */
#include "platform/feedback/VibrationFeedback.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/services/Device.h"

namespace ra {

void VibrationFeedback::CustomPlayFeedback(Vector3, float) {
  if (Active && owner()) owner()->engine().subsystem<Device>().vibrate();
}

void VibrationFeedbackComponent::CustomPlayFeedback(Vector3, float) {
  if (Active) engine().subsystem<Device>().vibrate();
}

}  // namespace ra
