/*
 * Runs one punch tween at a time per feedback and remembers what it must restore. Both kinds of
 * feedback pass their settings, node and clock to a PunchRunner, and their stop hooks end the
 * sequences first, then the punch.
 */
#include "platform/feedback/PunchFeedback.h"

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/tween/Tweens.h"

namespace ra {

void PunchRunner::play(const PunchSettings& s, Node& fallbackTarget, bool unscaled, float intensity) {
  // Must come before rest_ is read: with a rest scale of 1 and a running punch at 1.15, this puts
  // back 1, and the new punch records 1 rather than 1.15.
  stop();
  Node* target = s.Target ? s.Target.get() : &fallbackTarget;
  target_ = target;
  // Target and property are kept from play time, since the settings may change while the punch
  // runs and stop must restore what was punched.
  property_ = s.Property;
  rest_ = property_ == PunchProperty::Scale ? target->localScale() : target->localPosition();
  Tweens& tweens = target->engine().subsystem<Tweens>();
  Vector3 punch = s.Punch * intensity;
  Tween& t = property_ == PunchProperty::Scale
                 ? tweens.punchScale(*target, punch, s.Duration, s.Vibrato, s.Elasticity)
                 : tweens.punchPosition(*target, punch, s.Duration, s.Vibrato, s.Elasticity);
  t.setUnscaled(unscaled);
  tween_ = tweens.handle(t);
}

void PunchRunner::stop() {
  // With no active tween nothing is written back, so a value set by other code since then
  // survives.
  if (!tween_.isActive()) return;
  tween_.kill();
  tween_ = {};
  if (Node* n = target_.get()) {
    if (property_ == PunchProperty::Scale)
      n->setLocalScale(rest_);
    else
      n->setLocalPosition(rest_);
  }
}

void PunchFeedback::CustomPlayFeedback(Vector3, float feedbacksIntensity) {
  if (!Active || !owner()) return;
  runner_.play(*this, owner()->node(), Timing == FeedbackTimescale::Unscaled, feedbacksIntensity);
}

void PunchFeedback::CustomStopFeedback(Vector3 position, float feedbacksIntensity) {
  PlayerFeedback::CustomStopFeedback(position, feedbacksIntensity);
  runner_.stop();
}

void PunchFeedbackComponent::CustomPlayFeedback(Vector3, float feedbacksIntensity) {
  if (!Active) return;
  runner_.play(*this, node(), Timing == FeedbackTimescale::Unscaled, feedbacksIntensity);
}

void PunchFeedbackComponent::CustomStopFeedback(Vector3 position, float feedbacksIntensity) {
  LegacyFeedback::CustomStopFeedback(position, feedbacksIntensity);
  runner_.stop();
}

}  // namespace ra
