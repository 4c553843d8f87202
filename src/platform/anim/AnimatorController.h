// The state machine an animator plays: named states each with a clip, a default state, and
// transitions fired by named triggers with a cross-fade time. Immutable once built; animators keep
// their own playback state so one controller serves every character of a kind.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/core/Result.h"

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
  /// Checks names: unique states, a default state and transition ends that exist, clips present.
  Result<void> validate(const std::string& where) const;

  /// Parses a controller document. Clip paths are relative to clipFolder.
  ///   {"defaultState": "Idle",
  ///    "states": [{"name": "Idle", "clip": "anim/enemy_idle.clip.json", "speed": 1}],
  ///    "transitions": [{"trigger": "hasGun", "from": "Idle", "to": "Gun", "fade": 0.2}]}
  static Result<AnimatorController> fromJson(const nlohmann::json& doc, const std::string& where,
                                             const std::string& clipFolder);
  /// Reads a controller file (a path relative to the asset root, or absolute); its clip paths are
  /// relative to the asset root. Controllers and clips are shared per run.
  static Result<std::shared_ptr<const AnimatorController>> loadShared(const std::string& file);
};

}  // namespace ra
