#include "platform/feedback/FeedbackPlayer.h"

#include "platform/core/Node.h"
#include "platform/feedback/LegacyFeedback.h"

namespace ra {

Vector3 FeedbackPlayerBase::playPositionDefault() const { return node().position(); }

// ---- FeedbackPlayer ----------------------------------------------------------------------------

void FeedbackPlayer::Initialization() {
  if (initialized_) return;
  initialized_ = true;
  // By index: an initialisation hook may add feedbacks, which then get theirs in the same pass.
  for (size_t i = 0; i < FeedbacksList.size(); ++i)
    if (FeedbacksList[i]) FeedbacksList[i]->initialize(*this);
}

void FeedbackPlayer::Play(Vector3 position, float intensity) {
  if (!isActiveAndEnabled()) return;
  Initialization();
  lastPosition_ = position;
  lastIntensity_ = intensity;
  for (size_t i = 0; i < FeedbacksList.size(); ++i)
    if (PlayerFeedback* f = FeedbacksList[i].get(); f && f->Active) f->play(position, intensity);
}

void FeedbackPlayer::Stop() {
  if (!initialized_) return;
  for (size_t i = 0; i < FeedbacksList.size(); ++i)
    if (PlayerFeedback* f = FeedbacksList[i].get()) f->stop(lastPosition_, lastIntensity_);
}

void FeedbackPlayer::onDisable() {
  // The engine ends the player's sequences; the hosted feedbacks also get their stop hook.
  Stop();
}

// ---- FeedbackList ------------------------------------------------------------------------------

void FeedbackList::Initialization() {
  if (initialized_) return;
  initialized_ = true;
  if (Feedbacks.empty())
    for (LegacyFeedback* f : node().getComponents<LegacyFeedback>()) Feedbacks.emplace_back(f);
  for (size_t i = 0; i < Feedbacks.size(); ++i)
    if (LegacyFeedback* f = Feedbacks[i].get()) f->initialize(*this);
}

void FeedbackList::Play(Vector3 position, float intensity) {
  if (!isActiveAndEnabled()) return;
  Initialization();
  lastPosition_ = position;
  lastIntensity_ = intensity;
  for (size_t i = 0; i < Feedbacks.size(); ++i) {
    LegacyFeedback* f = Feedbacks[i].get();
    // A disabled feedback component cannot run its sequences; it sits this play out.
    if (f && f->Active && f->isActiveAndEnabled()) f->play(position, intensity);
  }
}

void FeedbackList::Stop() {
  if (!initialized_) return;
  for (size_t i = 0; i < Feedbacks.size(); ++i)
    if (LegacyFeedback* f = Feedbacks[i].get()) f->stop(lastPosition_, lastIntensity_);
}

}  // namespace ra
