// What both generations of feedback share: the Active switch, the clock setting and the three
// hooks (initialise once with the owner, play at a position with an intensity, stop). A player-
// hosted feedback (PlayerFeedback) is a plain object in a FeedbackPlayer's list and runs its
// sequences on that player; a legacy feedback (LegacyFeedback) is a component on a scene node,
// played by a FeedbackList, and runs its sequences itself.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Sequence.h"
#include "platform/core/Vector.h"

namespace ra {

class Component;
class Node;

/// Which clock a feedback's waits and animations follow.
enum class FeedbackTimescale { Scaled, Unscaled };

/// Where a feedback runs: the component that owns its sequences and the node it stands for.
struct FeedbackContext {
  Component* sequenceHost = nullptr;
  Node* node = nullptr;
  bool unscaled = false;
  /// Seconds on the feedback's clock (scaled or unscaled game time).
  double now() const;
  /// Starts a sequence on the host; an empty handle when there is no live host.
  SequenceHandle start(Sequence seq) const;
};

/// Keeps the handles of the sequences one feedback started, so its stop ends only its own.
class FeedbackSequences {
 public:
  void add(SequenceHandle h);
  void stopAll();
  size_t running() const;

 private:
  std::vector<SequenceHandle> handles_;
};

}  // namespace ra
