// What `ropearm types` and docs/components.md say a field does comes from its registration: every
// field of the game's own types carries a description (the platform's may follow).
#include <gtest/gtest.h>

#include <string>

#include "app/Registration.h"
#include "platform/data/Registry.h"

namespace ra::test {
namespace {

/// Registered by a source file of one of the game's folders (not the platform's, not a test's).
bool registeredByTheGame(const TypeInfo& type) {
  const std::string& file = type.registeredIn;
  const size_t src = file.rfind("src/");
  if (src == std::string::npos) return false;
  const std::string folder = file.substr(src + 4, file.find('/', src + 4) - (src + 4));
  for (const char* game : {"flow", "rope", "enemies", "economy", "effects", "camera", "followers", "toolkit", "debug"})
    if (folder == game) return true;
  return false;
}

TEST(FieldDescriptions, EveryFieldOfTheGamesTypesHasOne) {
  registerAllTypes();
  std::string missing;
  int gameTypes = 0;
  for (auto kind : {TypeInfo::Kind::Component, TypeInfo::Kind::Asset, TypeInfo::Kind::Struct})
    for (const TypeInfo* t : Registry::instance().all(kind)) {
      if (!registeredByTheGame(*t)) continue;
      ++gameTypes;
      for (const FieldInfo& f : t->fields)
        if (f.description.empty()) missing += "\n  " + t->name + "." + f.name;
    }
  EXPECT_GT(gameTypes, 80) << "the game's types are told from the platform's by the file that registers them";
  EXPECT_EQ(missing, "") << "fields without .describe(\"...\") beside their .field";
}

TEST(FieldDescriptions, TheGamesTypesAreToldFromThePlatformsByTheirFile) {
  registerAllTypes();
  const std::pair<const char*, bool> cases[] = {
      {"RopeHandLogic", true}, {"Meta_UpgradeType", true}, {"UpgradeInfo", true},
      {"RigidBody", false},    {"Camera", false},          {"FeedbackPlayer", false},
  };
  for (auto [name, game] : cases) {
    const TypeInfo* t = Registry::instance().find(name);
    ASSERT_NE(t, nullptr) << name;
    EXPECT_EQ(registeredByTheGame(*t), game) << name << " registered in " << t->registeredIn;
  }
}

}  // namespace
}  // namespace ra::test
