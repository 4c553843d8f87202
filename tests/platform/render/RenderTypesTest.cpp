/*
 * Loads fixture scenes and checks that renderer, material, outline, particle and line fields
 * arrive with the values from the files, and that a bad value fails with its exact place. Setup
 * registers the render types before a scene is loaded, since the loader needs them to read these
 * components. It also points the process-wide AssetDatabase at the fixtures, and teardown restores
 * the real assets for later tests.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystemRenderer.h"
#include "platform/render/RenderTypes.h"

namespace ra::test {
namespace {

struct RenderData : ::testing::Test {
  Engine engine;
  void SetUp() override {
    registerRenderTypes();
    AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  }
  void TearDown() override { AssetDatabase::instance().setRoot(RA_ASSETS_DIR); }
};

TEST_F(RenderData, SceneFieldsAndSharedMaterialAssetsLoad) {
  auto r = SceneLoader(engine).loadScene("scenes/props.json");
  ASSERT_TRUE(r.ok()) << r.error().message;
  auto* a = engine.find("RopeA")->getComponent<MeshRenderer>();
  auto* b = engine.find("RopeB")->getComponent<MeshRenderer>();
  EXPECT_EQ(a->mesh, PrimitiveMesh::Capsule);
  EXPECT_FALSE(a->castShadows);
  // One file, one material: both renderers share it until one asks for its own instance.
  ASSERT_NE(a->sharedMaterial(), nullptr);
  // Two null materials would compare equal too, which is why null is ruled out first.
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  const Material& m = *a->sharedMaterial();
  EXPECT_EQ(m.shader, ShaderKind::ToonLit);
  EXPECT_EQ(m.color(), *Color::fromHex("#FFD6B3"));
  EXPECT_EQ(m.getColor("_RimColor"), Color(1, 1, 1, 0.5f));
  EXPECT_FLOAT_EQ(m.getFloat("_Glossiness"), 0.25f);
  // Asking for material() gives the first renderer its own instance, so the second must keep the
  // colour from the file.
  a->material().setColor(Color::blue());
  EXPECT_EQ(b->drawMaterial()->color(), *Color::fromHex("#FFD6B3"));

  auto* outline = engine.find("RopeA")->getComponent<OutlineRenderer>();
  EXPECT_FALSE(outline->enabled());
  EXPECT_FLOAT_EQ(outline->width, 8);

  auto* ps = engine.find("Sparks")->getComponent<ParticleSystem>();
  EXPECT_EQ(ps->main.startLifetime.mode, MinMaxCurve::Mode::TwoConstants);
  EXPECT_FLOAT_EQ(ps->main.startLifetime.constantMax, 1.0f);
  EXPECT_EQ(ps->main.startColor.color, *Color::fromHex("#FF8800"));
  ASSERT_EQ(ps->emission.bursts.size(), 1u);
  EXPECT_EQ(ps->emission.bursts[0].count, 12);
  EXPECT_EQ(ps->shape.shape, ParticleShape::Sphere);
  EXPECT_TRUE(engine.find("Sparks")->getComponent<ParticleSystemRenderer>()->additive);

  auto* line = engine.find("Line")->getComponent<LineRenderer>();
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_NEAR(line->widthAt(1), 0.1f, 1e-5f);
}

TEST_F(RenderData, UnknownMeshNameIsAnErrorNamingThePlace) {
  auto r = SceneLoader(engine).loadScene("scenes/bad_mesh.json");
  ASSERT_FALSE(r.ok());
  // The place is the file followed by a path into its JSON: first node, first component, field
  // "mesh".
  EXPECT_NE(r.error().message.find("scenes/bad_mesh.json: /nodes/0/components/0/mesh"), std::string::npos)
      << r.error().message;
  // A failed load must not leave a half-built scene behind, so the engine has no root nodes
  // afterwards.
  EXPECT_TRUE(engine.sceneRoots().empty());
}

}  // namespace
}  // namespace ra::test
