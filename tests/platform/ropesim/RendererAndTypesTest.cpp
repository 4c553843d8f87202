// The extruded tube data and the registered field names.
#include <gtest/gtest.h>

#include "RopeFixture.h"
#include "platform/data/Registry.h"
#include "platform/ropesim/RopeExtrudedRenderer.h"
#include "platform/ropesim/RopeSimTypes.h"

namespace ra::test {
namespace {

TEST_F(RopeTest, TubeRingsSurroundTheParticlesAtRadiusTimesThicknessScale) {
  // Raising the solver keeps its local space apart from world space, so vertices built in the
  // wrong one would be 5 units off.
  solverNode.setPosition({0, 5, 0});
  rope.setBlueprint(straightBlueprint({0, 0, 0}, {2, 0, 0}, 0.1f));
  auto& tube = ropeNode.addComponent<RopeExtrudedRenderer>();
  tube.thicknessScale = 0.5f;
  tube.sides = 6;
  RopeTubeMesh mesh;
  tube.buildMesh(mesh);
  int n = rope.particleCount();
  ASSERT_EQ(int(mesh.vertices.size()), n * 6);
  // Each gap between rings has 6 sides, each side two triangles, each triangle three indices: 36 a
  // gap.
  EXPECT_EQ(int(mesh.indices.size()), (n - 1) * 6 * 6);
  for (int i = 0; i < n; ++i) {
    for (int k = 0; k < 6; ++k) {
      // Vertices are stored ring by ring, so ring i starts at i x 6.
      const RopeTubeVertex& v = mesh.vertices[size_t(i * 6 + k)];
      EXPECT_NEAR((v.position - worldParticle(i)).length(), 0.05f, 1e-4f);
      // The offset is 0.1 x 0.5 = 0.05 long, so a unit normal gives 0.05 here just when it points
      // straight out from the particle.
      EXPECT_NEAR(Vector3::dot(v.normal, v.position - worldParticle(i)), 0.05f, 1e-4f);
    }
  }
  // Outward winding: the first triangle's normal agrees with its vertex normal.
  const auto& a = mesh.vertices[mesh.indices[0]];
  const auto& b = mesh.vertices[mesh.indices[1]];
  const auto& c = mesh.vertices[mesh.indices[2]];
  EXPECT_GT(Vector3::dot(Vector3::cross(b.position - a.position, c.position - a.position), a.normal), 0);
  rope.setBlueprint(nullptr);
  // The same mesh object is passed again, so building without a blueprint has to clear the old
  // tube.
  tube.buildMesh(mesh);
  EXPECT_TRUE(mesh.vertices.empty());
}

TEST(RopeSimTypes, RegistersTheFieldsScenesUse) {
  registerRopeSimTypes();
  registerRopeSimTypes();  // a second call is harmless
  Registry& r = Registry::instance();
  struct Case {
    const char* type;
    std::vector<const char*> fields;
  } cases[] = {
      {"RopeSolver",
       {"gravity", "substeps", "iterations", "damping", "stretchCompliance", "bendCompliance", "maxStretch"}},
      {"Rope", {"blueprint", "selfCollisions", "surfaceCollisions"}},
      {"RopeCursor", {"cursorMu", "sourceMu", "direction"}},
      {"ParticleAttachment", {"target", "particleGroup", "attachmentType", "compliance"}},
      {"RopeRigidBody", {"kinematicForParticles"}},
      {"RopeExtrudedRenderer", {"thicknessScale", "sides"}},
      {"RopeBlueprint", {"resolution", "thickness", "path"}},
      {"RopeControlPoint",
       {"name", "position", "inTangent", "outTangent", "normal", "mass", "rotationalMass", "thickness",
        "filter", "color"}},
  };
  // Names are looked up as strings, so renaming a registered field fails here although the code
  // still compiles.
  for (const Case& c : cases) {
    const TypeInfo* t = r.find(c.type);
    // Fatal, because the type is dereferenced for its fields next.
    ASSERT_NE(t, nullptr) << c.type;
    for (const char* f : c.fields) EXPECT_NE(t->field(f), nullptr) << c.type << "." << f;
  }
  // Methods are looked up by name too, separately from fields.
  EXPECT_NE(r.find("RopeCursor")->method("ChangeLength"), nullptr);
}

}  // namespace
}  // namespace ra::test
