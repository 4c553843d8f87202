/*
 * Reads JSON values into physics component fields through the registry and checks which are
 * accepted and how a refusal is worded. Each table case finds its type and field by name, then
 * reads into a new component with its own LoadContext, so the error text belongs to that case
 * alone. The types have to be registered before these lookups.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsTypes.h"

namespace ra::test {

TEST(PhysicsRegistration, BadValuesAreLoadErrorsQuotingTheValue) {
  registerPhysicsTypes();
  struct Case {
    const char* type;
    const char* field;
    Json value;
    bool ok;
  } cases[] = {
      {"RigidBody", "mass", 2.5, true},
      {"RigidBody", "mass", 0, false},
      {"RigidBody", "mass", -1, false},
      {"RigidBody", "drag", -0.5, false},
      {"BoxCollider", "size", Json::array({1, 0, 1}), false},
      {"BoxCollider", "size", Json::array({1, 2, 3}), true},
      {"SphereCollider", "radius", -0.1, false},
      {"CapsuleCollider", "height", 0, false},
      {"CapsuleCollider", "direction", 3, false},
      {"MeshCollider", "primitive", "teapot", false},
      {"BoxCollider", "isTrigger", true, true},
      {"CircleCollider2D", "radius", 0, false},
  };
  for (const Case& c : cases) {
    const TypeInfo* info = Registry::instance().find(c.type);
    ASSERT_TRUE(info) << c.type;
    const FieldInfo* f = info->field(c.field);
    ASSERT_TRUE(f) << c.type << "." << c.field;
    auto object = Registry::instance().createComponent(c.type);
    LoadContext ctx("scenes/test.json");
    EXPECT_EQ(f->read(object.get(), c.value, ctx), c.ok)
        << c.type << "." << c.field << " = " << c.value.dump();
    if (!c.ok) {
      // The loader adds the file and the field's pointer; the check says what it wants and quotes
      // the value it got.
      EXPECT_NE(ctx.errorText().find("must"), std::string::npos) << ctx.errorText();
      // dump() writes no spaces, so for a size of 1, 0, 1 the error has to contain "(got
      // [1,0,1])".
      EXPECT_NE(ctx.errorText().find("(got " + c.value.dump() + ")"), std::string::npos) << ctx.errorText();
    }
  }
  auto box = Registry::instance().createComponent("BoxCollider");
  LoadContext ctx("scenes/test.json");
  // The table checks what read returns; this read checks that the value reaches the component,
  // with three different numbers so that swapped axes would show.
  Registry::instance().find("BoxCollider")->field("size")->read(box.get(), Json::array({1, 2, 3}), ctx);
  EXPECT_EQ(static_cast<BoxCollider*>(box.get())->size(), Vector3(1, 2, 3));
}

}  // namespace ra::test
