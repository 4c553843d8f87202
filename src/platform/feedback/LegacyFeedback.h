// A legacy feedback: a component on a scene node with the same switch, clock and hooks as a
// player-hosted feedback; it runs its own sequences, so they end when it is disabled.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/feedback/Feedback.h"

namespace ra {

class LegacyFeedback : public Component {
 public:
  /// Off: the feedback list skips this feedback.
  bool Active = true;
  std::string Label;
  FeedbackTimescale Timing = FeedbackTimescale::Scaled;

  /// The component that initialised this feedback (its feedback list), or nullptr.
  Component* owner() const { return owner_.get(); }
  FeedbackContext context() { return {this, &node(), Timing == FeedbackTimescale::Unscaled}; }

  /// Called once by the owner before its first play.
  void initialize(Component& owner);
  bool initialized() const { return initialized_; }
  void play(Vector3 position, float intensity);
  void stop(Vector3 position, float intensity);

  // ---- Hooks ----
  virtual void CustomInitialization(Component& owner);
  virtual void CustomPlayFeedback(Vector3 position, float feedbacksIntensity);
  /// The base ends this feedback's sequences.
  virtual void CustomStopFeedback(Vector3 position, float feedbacksIntensity);
  virtual float FeedbackDuration() const { return 0; }
  virtual void setFeedbackDuration(float /*seconds*/) {}

  /// Seconds on this feedback's clock.
  double feedbackTime() { return context().now(); }

 private:
  Ref<Component> owner_;
  bool initialized_ = false;
};

}  // namespace ra
