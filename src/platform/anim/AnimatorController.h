// The state machine an animator plays: named states each with a clip, a default state, and
// transitions fired by named triggers with a cross-fade time. Immutable once built; animators keep
// their own playback state so one controller serves every character of a kind. Files are data
// assets {"type": "AnimatorController", "defaultState", "states", "transitions"}.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace ra {

struct AnimatorState {
  std::string name;
  std::shared_ptr<const AnimationClip> clip;  ///< never null in a built controller
  float speed = 1;                            ///< playback rate; 1 plays the clip in its own time
};

struct AnimatorTransition {
  std::string trigger;  ///< the trigger that fires it
  std::string from;     ///< source state; empty: from any state
  std::string to;       ///< destination state
  float fade = 0.25f;   ///< cross-fade time in seconds; 0 cuts
};

class AnimatorController {
 public:
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;

  /// Index of a state by name, or -1.
  int stateIndex(std::string_view stateName) const;
  /// True when some transition listens to this trigger.
  bool knowsTrigger(std::string_view trigger) const;
  /// The transition a trigger fires from the given state (a specific source wins over "any"), or null.
  const AnimatorTransition* transitionFor(std::string_view trigger, int fromState) const;
  /// True when the default state and every transition's ends name states (files are refused
  /// otherwise, where the type is registered).
  bool namesAgree() const;
  /// True when no two states share a name.
  static bool uniqueNames(const std::vector<AnimatorState>& states);
};

}  // namespace ra
