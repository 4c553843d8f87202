/*
 * Checks an upgrade effect against the type registry, formats its reward as text and computes the
 * value a field receives. effectField comes first: it yields the FieldInfo whose integral flag and
 * range effectResult then applies, while effectRewardText needs neither.
 */
#include "economy/UpgradeEffect.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/data/NameSuggestions.h"
#include "platform/data/Registry.h"

namespace ra {

namespace {
// The format must print a decimal point: it stops the stripping, so 10.00 ends as 10, where a bare
// 10 would become 1.
std::string twoDecimals(double v, const char* format) {
  char digits[64];
  std::snprintf(digits, sizeof digits, format, v);
  std::string text = digits;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}
}  // namespace

Result<const FieldInfo*> effectField(const UpgradeEffect& effect) {
  const std::string& name = effect.target.component;
  const TypeInfo* type = Registry::instance().find(name);
  if (!type || type->kind != TypeInfo::Kind::Component)
    return makeError("no component type \"" + name + "\"" + suggestType(name, [](const TypeInfo& t) {
                       return t.kind == TypeInfo::Kind::Component;
                     }));
  const FieldInfo* field = type->field(effect.field);
  if (!field)
    return makeError(name + " has no field \"" + effect.field + "\"" + suggestField(effect.field, *type));
  if (!field->getNumber || !field->setNumber)
    return makeError(name + "." + effect.field + " is not a number (it is " +
                     (field->typeName ? field->typeName() : std::string("another value")) + ")");
  return field;
}

std::string effectRewardText(UpgradeEffect::Mode mode, float reward) {
  if (mode == UpgradeEffect::Mode::Multiply) return "x" + twoDecimals(double(reward), "%.2f");
  std::string text = twoDecimals(double(reward), "%+.2f");
  // A small negative such as -0.001 prints as -0.00 and strips to -0.
  return text == "-0" ? "+0" : text;
}

double effectResult(const UpgradeEffect& effect, const FieldInfo& field, double value, float reward,
                    bool& clamped) {
  double v = effect.mode == UpgradeEffect::Mode::Multiply ? value * double(reward) : value + double(reward);
  // Infinity times 0 gives NaN, which would pass through the clamp; the old value is kept instead.
  if (std::isnan(v)) v = value;
  // Rounding precedes the clamp, so clamped reports a range cut alone: 2 x 1.3 = 2.6 becomes 3
  // without setting it when 3 is in range.
  if (field.integral) v = std::round(v);
  const double kept = std::clamp(v, field.lowest, field.highest);
  clamped = kept != v;
  return kept;
}

}  // namespace ra
