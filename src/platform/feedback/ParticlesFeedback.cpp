/*
 * Applies one set of particle settings for both kinds of feedback, which differ in the node they
 * pass: the owning player's or the component's own. Each play or stop looks the system up again,
 * so no result is kept between calls. A stop first ends the feedback's sequences through the base
 * hook, then stops the system whatever the mode.
 */
#include "platform/feedback/ParticlesFeedback.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/particles/ParticleSystem.h"

namespace ra {

namespace {
ParticleSystem* resolve(const ParticlesSettings& s, Node& feedbackNode) {
  if (ParticleSystem* p = s.BoundParticleSystem.get()) return p;
  return feedbackNode.getComponentInChildren<ParticleSystem>(true);
}
}  // namespace

void ParticlesSettings::applyTo(Node& feedbackNode, Vector3 position, float intensity) const {
  ParticleSystem* p = resolve(*this, feedbackNode);
  if (!p) return;
  // The move comes before the mode is looked at, so it happens in Stop mode too.
  if (MoveToPosition) p->node().setPosition(position);
  switch (Mode) {
    case ParticlesMode::Play:
      p->play(WithChildren);
      break;
    case ParticlesMode::Stop:
      p->stop(WithChildren);
      break;
    case ParticlesMode::Emit:
      // Rounded to nearest, then raised to at least one: a count of 10 at intensity 0.25 is 2.5
      // and emits 3, while intensity 0 still emits 1.
      p->emit(std::max(1, int(std::lround(float(EmitCount) * intensity))));
      break;
  }
}

void ParticlesSettings::stopSystem(Node& feedbackNode) const {
  if (ParticleSystem* p = resolve(*this, feedbackNode)) p->stop(WithChildren);
}

void ParticlesFeedback::CustomPlayFeedback(Vector3 position, float feedbacksIntensity) {
  if (Active && owner()) applyTo(owner()->node(), position, feedbacksIntensity);
}

void ParticlesFeedback::CustomStopFeedback(Vector3 position, float feedbacksIntensity) {
  PlayerFeedback::CustomStopFeedback(position, feedbacksIntensity);
  if (owner()) stopSystem(owner()->node());
}

void ParticlesFeedbackComponent::CustomPlayFeedback(Vector3 position, float feedbacksIntensity) {
  if (Active) applyTo(node(), position, feedbacksIntensity);
}

void ParticlesFeedbackComponent::CustomStopFeedback(Vector3 position, float feedbacksIntensity) {
  LegacyFeedback::CustomStopFeedback(position, feedbacksIntensity);
  stopSystem(node());
}

}  // namespace ra
