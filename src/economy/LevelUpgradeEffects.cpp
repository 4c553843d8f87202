/*
 * When the game starts, walks the upgrades, finds the component each Effect names, and rewrites
 * one of its number fields through the type registry. The target is remembered per upgrade in
 * applied_, so a repeated start event does not apply a Reward twice.
 */
#include "economy/LevelUpgradeEffects.h"

#include <cstdio>

#include "economy/Meta_UpgradeType.h"
#include "economy/UpgradeEffect.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Node.h"
#include "platform/data/Registry.h"

namespace ra {

namespace {
// For failures that leave the field untouched; a clamped value is still applied, so it logs its
// own message.
void warn(const Meta_UpgradeType& type, const std::string& why) {
  Log::warning("upgrade \"" + type.UpgradeName + "\": " + why + "; its Reward is not applied");
}

// Nine significant digits are enough to tell any two floats apart.
std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%.9g", v);
  return b;
}
}  // namespace

// Loads the bought levels ahead of the start event; the later call in apply() then returns at once
// for the same engine.
void LevelUpgradeEffects::onCreate() {
  for (const auto& type : upgrades)
    if (type) type->ensureLoaded(engine());
}

void LevelUpgradeEffects::onEnable() {
  started_ = EventConnection(GameManager::onGameStartedEvent, [this] { ApplyEffects(); });
}

void LevelUpgradeEffects::onDisable() { started_.disconnect(); }

void LevelUpgradeEffects::ApplyEffects() {
  // Entries pair with upgrades by index, and resizing keeps the existing ones, so earlier marks
  // survive another call.
  applied_.resize(upgrades.size());
  for (size_t i = 0; i < upgrades.size(); ++i)
    if (upgrades[i] && upgrades[i]->Effect) apply(*upgrades[i], applied_[i]);
}

Component* LevelUpgradeEffects::target(const Meta_UpgradeType& type) const {
  const UpgradeEffect& effect = *type.Effect;
  Node* node = engine().find(effect.target.node);
  if (!node) {
    warn(type, "this level has no node \"" + effect.target.node + "\"");
    return nullptr;
  }
  // A component name the registry does not know skips the loop and ends in the same warning as a
  // missing component.
  const TypeInfo* wanted = Registry::instance().find(effect.target.component);
  for (int i = 0; wanted && i < node->componentCount(); ++i) {
    const TypeInfo* t = Registry::instance().typeOf(*node->component(i));
    if (t && t->isA(*wanted)) return node->component(i);
  }
  warn(type, "\"" + effect.target.node + "\" has no " + effect.target.component);
  return nullptr;
}

void LevelUpgradeEffects::apply(Meta_UpgradeType& type, Ref<Component>& applied) const {
  type.ensureLoaded(engine());
  Component* component = target(type);
  // On a second pass the field's current value would already contain the Reward. A different
  // component, as after a level reload, is not equal to the remembered one and gets its own
  // change.
  if (!component || applied.get() == component) return;
  const UpgradeEffect& effect = *type.Effect;
  // Gives the address of the most derived object, which can differ from the Component pointer
  // under multiple inheritance; the field accessors take this untyped address.
  void* object = dynamic_cast<void*>(component);
  const FieldInfo* field = Registry::instance().typeOf(*component)->fieldFor(effect.field, object);
  if (!field || !field->getNumber || !field->setNumber) {
    warn(type, effect.target.component + " has no number field \"" + effect.field + "\"");
    return;
  }
  bool clamped = false;
  const double before = field->getNumber(object);
  const double value = effectResult(effect, *field, before, type.reachedUpgradeInfo().Reward, clamped);
  if (clamped)
    Log::warning("upgrade \"" + type.UpgradeName + "\": " + effect.target.component + "." + effect.field +
                 " is kept at " + number(value) + ", the end of its range " + number(field->lowest) + " to " +
                 number(field->highest));
  field->setNumber(object, value);
  applied = component;
}

}  // namespace ra
