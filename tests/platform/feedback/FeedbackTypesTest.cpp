/*
 * Reads a FeedbackPlayer's list from JSON through the registered field description, once with good
 * data and then with entries that must be refused. registerFeedbackTypes has to run before the
 * registry lookups, which would otherwise depend on another test having registered the types.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FeedbackTypes.h"
#include "platform/feedback/FloatingText.h"
#include "platform/feedback/VibrationFeedback.h"

namespace ra {
namespace {

TEST(FeedbackTypes, HostedListIsReadFromDataWithEachFeedbacksFields) {
  registerFeedbackTypes();
  const TypeInfo* player = Registry::instance().find("FeedbackPlayer");
  ASSERT_TRUE(player);
  const FieldInfo* list = player->field("FeedbacksList");
  ASSERT_TRUE(list);
  // "type" picks the class of each entry and the other keys are fields of that class, so the two
  // entries can carry different keys.
  Json data = Json::parse(R"([
    {"type": "FloatingTextFeedback", "Value": "+1", "ForceColor": true, "Lifetime": 2, "Active": false},
    {"type": "VibrationFeedback", "Label": "buzz"}
  ])");
  Engine engine;
  auto& p = engine.createNode("FB").addComponent<FeedbackPlayer>();
  LoadContext ctx("test.json", &engine);
  ASSERT_TRUE(list->read(&p, data, ctx)) << ctx.errorText();
  ASSERT_EQ(p.FeedbacksList.size(), 2u);
  auto* ft = p.getFeedback<FloatingTextFeedback>();
  ASSERT_TRUE(ft);
  EXPECT_EQ(ft->Value, "+1");
  EXPECT_TRUE(ft->ForceColor);
  EXPECT_EQ(ft->Lifetime, 2);
  EXPECT_FALSE(ft->Active);
  EXPECT_EQ(p.getFeedback<VibrationFeedback>()->Label, "buzz");
}

TEST(FeedbackTypes, UnknownOrWrongFeedbackTypeIsAnErrorNamingIt) {
  registerFeedbackTypes();
  const FieldInfo* list = Registry::instance().find("FeedbackPlayer")->field("FeedbacksList");
  Engine engine;
  auto& p = engine.createNode("FB").addComponent<FeedbackPlayer>();
  // Three ways to be wrong: a name that is not registered, a registered type that is no feedback,
  // and a proper feedback with a misspelled field.
  for (const char* bad : {R"([{"type": "NoSuchFeedback"}])", R"([{"type": "FeedbackPlayer"}])",
                          R"([{"type": "FloatingTextFeedback", "Valu": "typo"}])"}) {
    LoadContext ctx("test.json", &engine);
    EXPECT_FALSE(list->read(&p, Json::parse(bad), ctx)) << bad;
    EXPECT_NE(ctx.errorText().find("test.json"), std::string::npos) << ctx.errorText();
    // The same player serves each round, so an entry left behind by one refusal would also show up
    // in the next. In the last case the type is valid and the field fails, and still no half-read
    // feedback may stay in the list.
    EXPECT_TRUE(p.FeedbacksList.empty());
  }
}

}  // namespace
}  // namespace ra
