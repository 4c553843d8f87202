/*
 * Forwards a player's calls to the overridable hooks and records the handles of sequences started
 * here, so the base stop hook can end them.
 */
#include "platform/feedback/PlayerFeedback.h"

#include "platform/feedback/FeedbackPlayer.h"

namespace ra {

FeedbackContext PlayerFeedback::context() const {
  // Before initialization there is no node or host to name, so the context is a default one.
  if (!owner_) return {};
  return {owner_, &owner_->node(), Timing == FeedbackTimescale::Unscaled};
}

void PlayerFeedback::initialize(FeedbackPlayer& owner) {
  // owner_ doubles as the initialized flag, so the first player to call keeps the feedback.
  if (owner_) return;
  owner_ = &owner;
  CustomInitialization(owner);
}

void PlayerFeedback::play(Vector3 position, float intensity) {
  if (!Active) return;
  CustomPlayFeedback(position, intensity);
}

void PlayerFeedback::stop(Vector3 position, float intensity) { CustomStopFeedback(position, intensity); }

void PlayerFeedback::CustomInitialization(FeedbackPlayer&) {}
void PlayerFeedback::CustomPlayFeedback(Vector3, float) {}
void PlayerFeedback::CustomStopFeedback(Vector3, float) { sequences_.stopAll(); }

SequenceHandle PlayerFeedback::startSequence(Sequence seq) {
  SequenceHandle h = context().start(std::move(seq));
  sequences_.add(h);
  return h;
}

}  // namespace ra
