// Every number a shipped type reads from data has a declared range, and the range's ends are
// exactly where loading stops accepting a value.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/Registration.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"

namespace ra::test {
namespace {

// Number fields registered before ranges were declared and not given one yet. The list only
// shrinks: a new field needs its range, and a field that gets one leaves the list.
const std::set<std::string> kNotRangedYet = {
    "progressBar.max",
    "progressBar.min",
    "progressBar.current",
    "EnemiesHolder.maxCount",
    "EnemyBrain.MaxWeight",
    "EnemyBrain.MinWeight",
    "EnemyBrain.currentDamage",
    "EnemyBrain.maxDamage",
    "EnemyBrain.otherExplosiveForce",
    "FloatingTextFeedback.FontSize",
    "FloatingTextFeedback.Lifetime",
    "FloatingTextFeedback.MoveDistance",
    "FloatingTextFeedbackComponent.FontSize",
    "FloatingTextFeedbackComponent.Lifetime",
    "FloatingTextFeedbackComponent.MoveDistance",
    "FontAsset.advance",
    "FontAsset.ascent",
    "FontAsset.lineHeight",
    "GameManager.CurrentLevel",
    "GameManager.HighestLevel",
    "GameManager.LastLevelIndex",
    "LevelUI.displayLevel",
    "MaterialFloatProperty.value",
    "ParticlesFeedback.EmitCount",
    "ParticlesFeedbackComponent.EmitCount",
    "PlayerFeedback_CanvasPraise.Preset",
    "PlayerFeedback_TeskColorManager_MatChange.CurrentIndex",
    "PlayerFeedback_TeskColorManager_MatChange.InitialIndex",
    "PlayerFeedback_TeskColorManager_MatChange._currentIndex",
    "PlayerFeedback_TeskColorManager_MatChange._startedAt",
    "PlayerFeedback_TeskPoolPFXCustomColor.ColorToSet",
    "PlayerFeedback_TeskPoolPFXCustomColor.CurrentIndex",
    "Player_DragPointHandler.distToDP",
    "Player_DragPointHandler.launchSpeed",
    "Player_DragPointHandler.retractSpeed",
    "Player_Effects.LerpedStrain",
    "Player_Effects.Strain",
    "Player_Effects.baseLength",
    "Player_Effects.currentRopeLength",
    "Player_Effects.redStrain",
    "PointerEventData.button",
    "PooledInstance.spawnCount",
    "PunchFeedback.Duration",
    "PunchFeedback.Elasticity",
    "PunchFeedback.Vibrato",
    "PunchFeedbackComponent.Duration",
    "PunchFeedbackComponent.Elasticity",
    "PunchFeedbackComponent.Vibrato",
    "RopeColliderFilter.filter",
    "RopeControlPoint.filter",
    "RopeHandLogic.LengthChangeSpeed",
    "RopeHandLogic.MaxRhLengthAdd",
    "RopeHandLogic.MinRhLength",
    "RopeHandLogic.currentRHLength",
    "RopeHandLogic.rope_RetreatThickness",
    "RopeHandLogic.rope_thickness",
    "TeskFeedbackColorManagerMaterialChange.CurrentIndex",
    "TeskFeedbackColorManagerMaterialChange.InitialIndex",
    "TeskFeedbackColorManagerMaterialChange._currentIndex",
    "TeskFeedbackColorManagerMaterialChange._startedAt",
    "TeskFeedbackPoolPFXCustomColor.ColorToSet",
    "TeskFeedbackPoolPFXCustomColor.CurrentIndex",
    "Tesk_ColorManager_Controller.slot",
};

// A count, size or rate without an upper bound lets data that check accepts hang a frame or
// exhaust memory (10^8 rope sides, 10^9 sub-steps): each number field must declare its range.
TEST(FieldRanges, EveryNumberFieldOfEveryRegisteredTypeDeclaresOne) {
  registerAllTypes();
  std::string missing, stale;
  std::set<std::string> seen;
  for (auto kind : {TypeInfo::Kind::Component, TypeInfo::Kind::Asset, TypeInfo::Kind::Struct})
    for (const TypeInfo* t : Registry::instance().all(kind))
      for (const FieldInfo& f : t->fields) {
        if (!f.numeric) continue;
        std::string name = t->name + "." + f.name;
        seen.insert(name);
        bool listed = kNotRangedYet.count(name) > 0;
        if (f.checks->empty() && !listed) missing += "\n  " + name;
        if (!f.checks->empty() && listed) stale += "\n  " + name;
      }
  for (const auto& n : kNotRangedYet)
    if (!seen.count(n)) stale += "\n  " + n;
  EXPECT_EQ(missing, "") << "number fields without .range or .check";
  EXPECT_EQ(stale, "") << "fields to take off kNotRangedYet";
}

// The ends of a range are where acceptance stops: the bounds themselves load, one step past
// either does not (whole numbers and floats, through a real field each).
TEST(FieldRanges, TheBoundsAreAcceptedAndOnePastIsRefused) {
  registerAllTypes();
  struct Case {
    const char* type;
    const char* field;
    Json value;
    bool ok;
  } cases[] = {
      {"RopeExtrudedRenderer", "sides", 3, true},  {"RopeExtrudedRenderer", "sides", 64, true},
      {"RopeExtrudedRenderer", "sides", 2, false}, {"RopeExtrudedRenderer", "sides", 65, false},
      {"Camera", "fieldOfView", 1.0, true},        {"Camera", "fieldOfView", 179.0, true},
      {"Camera", "fieldOfView", 0.999, false},     {"Camera", "fieldOfView", 179.001, false},
      {"RopeSolver", "substeps", 1, true},         {"RopeSolver", "substeps", 0, false},
      {"HingeJoint", "minAngle", -180, true},      {"HingeJoint", "minAngle", -180.5, false},
  };
  for (const Case& c : cases) {
    const TypeInfo* info = Registry::instance().find(c.type);
    ASSERT_TRUE(info) << c.type;
    void* object = nullptr;
    auto component = Registry::instance().createComponent(c.type);
    object = dynamic_cast<void*>(component.get());
    const FieldInfo* f = info->fieldFor(c.field, object);
    ASSERT_TRUE(f) << c.type << "." << c.field;
    LoadContext ctx("t.json");
    EXPECT_EQ(f->read(object, c.value, ctx), c.ok) << c.type << "." << c.field << " = " << c.value.dump();
    EXPECT_EQ(ctx.ok(), c.ok) << ctx.errorText();
  }
}

}  // namespace
}  // namespace ra::test
