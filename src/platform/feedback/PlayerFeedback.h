// A player-hosted feedback: a plain object created from data in a FeedbackPlayer's list. Derived
// feedbacks override the Custom* hooks; the player calls them through initialize/play/stop.
#pragma once
#include <string>

#include "platform/feedback/Feedback.h"

namespace ra {

class FeedbackPlayer;

class PlayerFeedback {
 public:
  virtual ~PlayerFeedback() = default;

  /// Off: the player skips this feedback.
  bool Active = true;
  /// Name shown in the inspector and in messages.
  std::string Label;
  FeedbackTimescale Timing = FeedbackTimescale::Scaled;

  /// The player this feedback belongs to (set when the player initialises it), or nullptr.
  FeedbackPlayer* owner() const { return owner_; }
  /// The owner's node and the sequence host of this feedback.
  FeedbackContext context() const;

  /// Called once by the owner before its first play.
  void initialize(FeedbackPlayer& owner);
  bool initialized() const { return owner_ != nullptr; }
  void play(Vector3 position, float intensity);
  void stop(Vector3 position, float intensity);

  // ---- Hooks ----
  /// Once, with the owning player. The base remembers nothing more.
  virtual void CustomInitialization(FeedbackPlayer& owner);
  /// At each play: world position and intensity (1 is normal).
  virtual void CustomPlayFeedback(Vector3 position, float feedbacksIntensity);
  /// At each stop. The base ends the sequences this feedback started.
  virtual void CustomStopFeedback(Vector3 position, float feedbacksIntensity);
  /// Seconds the feedback lasts (0 for instant ones).
  virtual float FeedbackDuration() const { return 0; }
  virtual void setFeedbackDuration(float /*seconds*/) {}

  /// Starts a sequence on the owning player, remembered for this feedback's stop.
  SequenceHandle startSequence(Sequence seq);
  void stopSequence(SequenceHandle& h) { h.stop(); }
  /// Seconds on this feedback's clock.
  double feedbackTime() const { return context().now(); }
  size_t runningSequenceCount() const { return sequences_.running(); }

 private:
  FeedbackPlayer* owner_ = nullptr;  // the owner holds this feedback, so it outlives it
  FeedbackSequences sequences_;
};

}  // namespace ra
