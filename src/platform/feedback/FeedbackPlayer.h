// Feedback players: play a designer-made list of feedbacks at a world position with an intensity.
// FeedbackPlayer hosts plain feedback objects; FeedbackList plays legacy feedback components. Both
// initialise their feedbacks once, before the first frame or at the first play if that is sooner,
// and do nothing while they are disabled or their node is inactive.
#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Vector.h"
#include "platform/feedback/PlayerFeedback.h"

namespace ra {

class LegacyFeedback;

/// What game code holds to play "a feedback player" of either kind.
class FeedbackPlayerBase : public Component {
 public:
  /// Plays every Active feedback in order at a world position with an intensity (1 is normal).
  virtual void Play(Vector3 position, float intensity = 1) = 0;
  /// Plays at this node's position.
  void Play() { Play(playPositionDefault(), 1); }
  /// Stops every feedback (at the last play position).
  virtual void Stop() = 0;
  /// Runs the initialisation hooks now if they have not run.
  virtual void Initialization() = 0;
  /// Where the last play happened.
  Vector3 lastPlayPosition() const { return lastPosition_; }

  void onFirstFrame() override { Initialization(); }

 protected:
  Vector3 playPositionDefault() const;
  Vector3 lastPosition_;
  float lastIntensity_ = 1;
};

class FeedbackPlayer : public FeedbackPlayerBase {
 public:
  /// The hosted feedbacks in play order; filled from data, owned by the player.
  std::vector<std::unique_ptr<PlayerFeedback>> FeedbacksList;

  using FeedbackPlayerBase::Play;
  void Play(Vector3 position, float intensity = 1) override;
  void Stop() override;
  void Initialization() override;
  bool initialized() const { return initialized_; }

  /// Adds a feedback at the end (initialised at once when the player already is).
  template <class T>
  T& addFeedback(std::unique_ptr<T> f) {
    T& ref = *f;
    FeedbacksList.push_back(std::move(f));
    if (initialized_) ref.initialize(*this);
    return ref;
  }
  /// First feedback of type T in the list, or nullptr.
  template <class T>
  T* getFeedback() const {
    for (auto& f : FeedbacksList)
      if (auto* t = dynamic_cast<T*>(f.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getFeedbacks() const {
    std::vector<T*> out;
    for (auto& f : FeedbacksList)
      if (auto* t = dynamic_cast<T*>(f.get())) out.push_back(t);
    return out;
  }

  void onDisable() override;

 private:
  bool initialized_ = false;
};

class FeedbackList : public FeedbackPlayerBase {
 public:
  /// The legacy feedbacks in play order; when empty at initialisation, those on this node.
  std::vector<Ref<LegacyFeedback>> Feedbacks;

  using FeedbackPlayerBase::Play;
  void Play(Vector3 position, float intensity = 1) override;
  void Stop() override;
  void Initialization() override;

 private:
  bool initialized_ = false;
};

}  // namespace ra
