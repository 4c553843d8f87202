// A sound feedback read from data: its fields, and a clip the game cannot play is a load error
// naming the file and the pointer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/data/LoadContext.h"
#include "platform/data/Registry.h"
#include "platform/feedback/FeedbackPlayer.h"
#include "platform/feedback/FeedbackTypes.h"
#include "platform/feedback/SoundFeedback.h"

namespace ra {
namespace {

TEST(SoundFeedbackData, FieldsAreReadAndBadClipsOrRangesAreErrorsWithTheirPointer) {
  // The registry has to be filled before the next line, which follows the results of find and
  // field without a null check.
  registerFeedbackTypes();
  const FieldInfo* list = Registry::instance().find("FeedbackPlayer")->field("FeedbacksList");
  Engine engine;
  auto& p = engine.createNode("FB").addComponent<FeedbackPlayer>();
  {
    LoadContext ctx("level.json", &engine);
    Json good = Json::parse(
        R"([{"type": "SoundFeedback", "Clip": "sounds/grab.wav", "Volume": 0.5, "MinPitch": 0.9, "MaxPitch": 1.2,
             "IntensityScalesVolume": true}])");
    // Stops here on a failed read, since the checks below need the feedback it makes; the loader's
    // own message is printed as the reason.
    ASSERT_TRUE(list->read(&p, good, ctx)) << ctx.errorText();
    auto* s = p.getFeedback<SoundFeedback>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->Clip, "sounds/grab.wav");
    EXPECT_FLOAT_EQ(s->Volume, 0.5f);
    EXPECT_FLOAT_EQ(s->MaxPitch, 1.2f);
    EXPECT_TRUE(s->IntensityScalesVolume);
  }
  // A JSON text and the pointer its error has to contain: in "/0/Volume" the 0 is the feedback's
  // place in the list and Volume the field at fault.
  struct Case {
    const char* json;
    const char* pointer;
  };
  const std::vector<Case> bad = {
      {R"([{"type": "SoundFeedback", "Clip": "sounds/missing.wav"}])", "/0/Clip"},
      {R"([{"type": "SoundFeedback", "Clip": "project.json"}])", "/0/Clip"},  // not a WAV
      {R"([{"type": "SoundFeedback", "Clip": "../outside.wav"}])", "/0/Clip"},
      {R"([{"type": "SoundFeedback", "Clip": "sounds/grab.wav", "Volume": -1}])", "/0/Volume"},
      {R"([{"type": "SoundFeedback", "Clip": "sounds/grab.wav", "MinPitch": 0}])", "/0/MinPitch"},
  };
  for (const Case& c : bad) {
    // A new component and context for each case keep an earlier case's feedbacks and error text
    // out of this one, so a pointer that is found was reported for this text.
    auto& q = engine.createNode("Bad").addComponent<FeedbackPlayer>();
    LoadContext ctx("level.json", &engine);
    EXPECT_FALSE(list->read(&q, Json::parse(c.json), ctx)) << c.json;
    EXPECT_NE(ctx.errorText().find("level.json"), std::string::npos) << ctx.errorText();
    EXPECT_NE(ctx.errorText().find(c.pointer), std::string::npos) << ctx.errorText();
  }
}

}  // namespace
}  // namespace ra
