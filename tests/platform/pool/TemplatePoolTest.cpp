/*
 * Checks that the object pool can build nodes from template files on disk and hand the same node
 * out again after a despawn. For each test the fixture fills a temporary asset folder and points
 * the shared asset database at it, so template paths such as templates/marker.json are resolved
 * against that folder. A template that cannot be found must give a null node.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/TemplateRef.h"
#include "platform/pool/ObjectPool.h"
#include "../../support/TempFolder.h"

namespace ra {
namespace {

struct TemplatePoolFixture : ::testing::Test {
  Engine engine;
  ObjectPool& pool = engine.subsystem<ObjectPool>();
  test::TempFolder temp{"ra-pool-assets"};
  std::filesystem::path dir = temp.path();
  // An asset folder of the game's project settings and one small template.
  void SetUp() override {
    std::filesystem::create_directories(dir / "templates");
    std::filesystem::copy_file(std::filesystem::path(RA_ASSETS_DIR) / "project.json", dir / "project.json",
                               std::filesystem::copy_options::overwrite_existing);
    std::ofstream(dir / "templates" / "marker.json")
        << R"({"root": {"name": "Marker", "children": [{"name": "Glow"}]}})";
    AssetDatabase::instance().setRoot(dir);
  }
  void TearDown() override {
    // The database is a singleton that outlives the fixture, so without this later tests in the
    // process would keep looking in the temporary folder.
    AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
  }
};

TEST_F(TemplatePoolFixture, TemplateFilesSpawnAndAreReused) {
  TemplateRef marker("templates/marker.json");
  Node* a = pool.spawn(marker, {1, 2, 0}, Quaternion::identity());
  ASSERT_TRUE(a);
  EXPECT_EQ(a->name, "Marker");
  EXPECT_TRUE(a->activeInHierarchy());
  EXPECT_TRUE(a->find("Glow"));
  EXPECT_EQ(a->position(), (Vector3{1, 2, 0}));
  pool.despawn(*a);
  // Comparing addresses proves reuse: a freshly built node could not share one with a node still
  // held by the pool.
  EXPECT_EQ(pool.spawn(marker, {}, {}), a);
}

TEST_F(TemplatePoolFixture, MissingTemplateFileLogsAndGivesNone) {
  LogCapture log;
  EXPECT_EQ(pool.spawn(TemplateRef("templates/nope.json"), {}, {}), nullptr);
  EXPECT_TRUE(log.contains("templates/nope.json"));
  EXPECT_EQ(pool.spawn(TemplateRef(), {}, {}), nullptr);
}

}  // namespace
}  // namespace ra
