/*
 * Registers the UI and tween types and then looks up components, fields and methods in the shared
 * Registry by the strings that data files use. Both registration calls must come before the
 * lookups, since the test reads only what they put there. A renamed or dropped entry shows up here
 * as a failed lookup.
 */
#include <gtest/gtest.h>

#include "platform/data/Registry.h"
#include "platform/tween/TweenTypes.h"
#include "platform/ui/UiTypes.h"

namespace ra {
namespace {

TEST(TweenTypes, ComponentsFieldsAndCommandsAreRegisteredByTheirFileNames) {
  registerUiTypes();
  registerTweenTypes();
  Registry& r = Registry::instance();
  for (const char* name : {"TweenAnimation", "TweenPath"}) {
    const TypeInfo* t = r.find(name);
    // Fatal on purpose: t is dereferenced just below, and name tells which of the two types was
    // missing.
    ASSERT_TRUE(t) << name;
    for (const char* f : {"duration", "easeType", "delay", "loops", "loopType", "autoPlay", "autoKill"})
      EXPECT_TRUE(t->field(f)) << name << "." << f;
    for (const char* m : {"Play", "PlayBackwards", "PlayForward", "Pause", "TogglePause", "Rewind", "Restart",
                          "Complete", "Kill"})
      EXPECT_TRUE(t->method(m)) << name << "." << m;
  }
  EXPECT_TRUE(r.find("TweenAnimation")->field("animationType"));
  EXPECT_TRUE(r.find("TweenPath")->field("waypoints"));
  for (const char* f : {"anchorMin", "anchorMax", "pivot", "anchoredPosition", "sizeDelta",
                        "referenceResolution", "matchWidthOrHeight", "sortOrder"})
    EXPECT_TRUE(r.find("Canvas")->field(f)) << f;
  for (const char* f : {"color", "raycastTarget", "fillAmount", "fillMethod"})
    EXPECT_TRUE(r.find("Image")->field(f));
  for (const char* f : {"text", "fontSize", "alignment", "color"})
    EXPECT_TRUE(r.find("TextElement")->field(f));
  EXPECT_TRUE(r.find("Button")->field("onClick"));
  EXPECT_TRUE(r.find("UIPointerEvents")->field("onPointerDown"));
  // Finding a type's description doesn't prove that it can be built, so one component is also
  // created by name.
  auto created = r.createComponent("Canvas");
  EXPECT_TRUE(created);
}

}  // namespace
}  // namespace ra
