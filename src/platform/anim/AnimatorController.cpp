/*
 * Looks up states and triggers by linear search and checks that a controller's names are unique
 * and refer to existing states.
 */
#include "platform/anim/AnimatorController.h"

#include <set>

namespace ra {

int AnimatorController::stateIndex(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

bool AnimatorController::knowsTrigger(std::string_view trigger) const {
  for (const auto& t : transitions)
    if (t.trigger == trigger) return true;
  return false;
}

// A transition naming the source state wins even when listed after an any-state one; among equals
// the first listed wins. With fromState -1 only any-state transitions can match.
const AnimatorTransition* AnimatorController::transitionFor(std::string_view trigger, int fromState) const {
  const AnimatorTransition* any = nullptr;
  std::string_view from = fromState >= 0 ? std::string_view(states[size_t(fromState)].name) : "";
  for (const auto& t : transitions) {
    if (t.trigger != trigger) continue;
    if (!t.from.empty() && t.from == from) return &t;
    if (t.from.empty() && !any) any = &t;
  }
  return any;
}

bool AnimatorController::namesAgree() const {
  if (stateIndex(defaultState) < 0) return false;
  for (const auto& t : transitions)
    if ((!t.from.empty() && stateIndex(t.from) < 0) || stateIndex(t.to) < 0) return false;
  return true;
}

bool AnimatorController::uniqueNames(const std::vector<AnimatorState>& states) {
  // The views point into states, which outlives the set, so no name is copied.
  std::set<std::string_view> names;
  for (const auto& s : states)
    if (!names.insert(s.name).second) return false;
  return true;
}

}  // namespace ra
