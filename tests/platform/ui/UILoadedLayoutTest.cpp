// UI rectangles read from a scene file land where their anchored positions say, also when they
// sit below other rectangles (the loader must give a node its components before its children).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Node.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/UiTypes.h"

namespace ra {
namespace {

TEST(UILoadedLayout, RectanglesFromAFileSitWhereTheirAnchorsPlaceThem) {
  static const bool registered = (registerUiTypes(), true);
  (void)registered;
  AssetDatabase::instance().setRoot(RA_TEST_DATA_DIR "/fixtures");
  {
    Engine engine;
    engine.subsystem<UISystem>().setScreenSize(1080, 1920);
    ASSERT_TRUE(SceneLoader(engine).loadScene("scenes/corner_hud.json").ok());
    engine.frame(1 / 60.0f);
    struct Case {
      const char* path;
      Vector2 anchored, screenMin;
    };
    const Case cases[] = {
        {"Canvas/Corner", {190, -150}, {40, 1715}},       // top-left corner of the canvas
        {"Canvas/Corner/Icon", {62, 0}, {63, 1731}},      // left middle of the corner box
        {"Canvas/Band/Button", {-230, -150}, {660, 63}},  // bottom right of a stretched band
    };
    for (const Case& c : cases) {
      Node* n = engine.find(c.path);
      ASSERT_NE(n, nullptr) << c.path;
      UIRect* r = n->getComponent<UIRect>();
      EXPECT_NEAR(r->anchoredPosition().x, c.anchored.x, 1e-3f) << c.path;
      EXPECT_NEAR(r->anchoredPosition().y, c.anchored.y, 1e-3f) << c.path;
      EXPECT_NEAR(r->screenRect().min.x, c.screenMin.x, 1e-3f) << c.path;
      EXPECT_NEAR(r->screenRect().min.y, c.screenMin.y, 1e-3f) << c.path;
    }
  }
  AssetDatabase::instance().setRoot(RA_ASSETS_DIR);
}

}  // namespace
}  // namespace ra
