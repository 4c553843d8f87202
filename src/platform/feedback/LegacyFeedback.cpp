/*
 * Guards the hooks of a node-hosted feedback: initialization runs once, play respects the Active
 * switch, and stop always reaches its hook, so a feedback switched off mid-run can still be ended.
 */
#include "platform/feedback/LegacyFeedback.h"

namespace ra {

void LegacyFeedback::initialize(Component& owner) {
  if (initialized_) return;
  initialized_ = true;
  owner_ = &owner;
  CustomInitialization(owner);
}

void LegacyFeedback::play(Vector3 position, float intensity) {
  if (!Active) return;
  CustomPlayFeedback(position, intensity);
}

void LegacyFeedback::stop(Vector3 position, float intensity) { CustomStopFeedback(position, intensity); }

void LegacyFeedback::CustomInitialization(Component&) {}
void LegacyFeedback::CustomPlayFeedback(Vector3, float) {}
void LegacyFeedback::CustomStopFeedback(Vector3, float) { stopAllSequences(); }

}  // namespace ra
