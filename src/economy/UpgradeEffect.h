// What an upgrade changes in play, in data: its reached level's Reward is added to, or multiplies,
// one number field of a component on a named node of the level, when the level starts. The same
// data gives the meta screen its effect label ("+0.5 -> +1 REACH").
#pragma once
#include <string>

#include "platform/core/Result.h"

namespace ra {

class Component;
class Engine;
struct FieldInfo;
struct TypeInfo;

struct UpgradeEffect {
  enum class Mode { Add, Multiply };
  /// The component whose field changes: a node path from the level's roots and a registered type.
  struct Target {
    std::string node;
    std::string component;
  };
  Target target;
  /// The number field of that component (as its type registers it).
  std::string field;
  /// field + Reward, or field × Reward (a base level's Reward of 1 then changes nothing).
  Mode mode = Mode::Add;
  /// Shown after the numbers on the meta screen (" REACH").
  std::string label;
};

/// The field the effect names, found in the registry: a component type that has it as a single
/// number. The error says which part is wrong.
Result<const FieldInfo*> effectField(const UpgradeEffect& effect);
/// A Reward as the meta screen shows it for this mode: "+0.5", "+10" for Add, "x1.5" for Multiply
/// (at most two decimals, no trailing zeros).
std::string effectRewardText(UpgradeEffect::Mode mode, float reward);
/// The value the field gets: the Reward added or multiplied, made whole for an integer field and
/// kept inside the field's range; clamped says whether the range cut it.
double effectResult(const UpgradeEffect& effect, const FieldInfo& field, double value, float reward,
                    bool& clamped);

}  // namespace ra
