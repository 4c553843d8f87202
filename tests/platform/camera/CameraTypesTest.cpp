/*
 * Checks that camera components can be filled from JSON through the type registry. Each read looks
 * up a type and field by name and writes into a live component, whose members are then compared.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraTypes.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"

namespace ra {
namespace {

// False means either an unregistered name or a refused value, so a failed read alone does not tell
// which.
bool readField(const char* type, const char* field, void* object, const char* json, Engine& engine) {
  const TypeInfo* t = Registry::instance().find(type);
  const FieldInfo* f = t ? t->field(field) : nullptr;
  if (!f) return false;
  LoadContext ctx("scene.json", &engine);
  return f->read(object, Json::parse(json), ctx);
}

TEST(CameraTypes, CameraAndVirtualCameraFieldsReadFromData) {
  // Registration must come first, since the lookups by type name depend on it.
  registerCameraTypes();
  Engine engine;
  Node& n = engine.createNode("Cam");
  auto& cam = n.addComponent<Camera>();
  EXPECT_TRUE(readField("Camera", "fieldOfView", &cam, "40", engine));
  EXPECT_TRUE(readField("Camera", "rect", &cam, R"({"x": 0.5, "width": 0.5})", engine));
  EXPECT_TRUE(readField("Camera", "clearFlags", &cam, R"("Depth")", engine));
  EXPECT_EQ(cam.fieldOfView, 40);
  // The JSON gives only x and width; y and height keep their values of 0 and 1.
  EXPECT_EQ(cam.rect, (ViewportRect{0.5f, 0, 0.5f, 1}));
  EXPECT_EQ(cam.clearFlags, CameraClear::Depth);

  auto& v = n.addComponent<VirtualCamera>();
  EXPECT_TRUE(readField("VirtualCamera", "body", &v,
                        R"({"bindingMode": "WorldSpace", "followOffset": [0, 4, -12], "damping": [0, 0, 0]})",
                        engine));
  EXPECT_EQ(v.body.bindingMode, FollowBinding::WorldSpace);
  EXPECT_EQ(v.body.followOffset, (Vector3{0, 4, -12}));
  // The same field was read successfully above, so this failure comes from the unknown enum name,
  // not the lookup.
  EXPECT_FALSE(readField("VirtualCamera", "body", &v, R"({"bindingMode": "Sideways"})", engine));
  EXPECT_TRUE(Registry::instance().find("VirtualCameraExtension"));
}

}  // namespace
}  // namespace ra
