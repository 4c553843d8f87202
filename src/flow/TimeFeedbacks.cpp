/*
 * Each feedback acts on the GameSpeed found for its owner's engine, or by the lookup without an
 * engine when it has no owner; without a GameSpeed or while not Active it does nothing.
 */
#include "flow/TimeFeedbacks.h"

#include "flow/GameSpeed.h"
#include "platform/feedback/FeedbackPlayer.h"

namespace ra {

namespace {
GameSpeed* liveSpeed(const PlayerFeedback& f) {
  return f.owner() ? GameSpeed::gs.get(f.owner()->engine()) : GameSpeed::gs.get();
}
}  // namespace

void PlayerFeedback_HitStop::CustomPlayFeedback(Vector3, float) {
  if (GameSpeed* s = liveSpeed(*this); s && Active) s->HitStop(Frames, TimeScale);
}

void PlayerFeedback_SlowMotion::CustomPlayFeedback(Vector3, float) {
  if (GameSpeed* s = liveSpeed(*this); s && Active) s->SlowMotion(Seconds, TimeScale);
}

}  // namespace ra
