/*
 * Checks the hint added to an unknown-name error: close names are suggested, otherwise a short
 * list is given whole, and a long or empty one gives no hint.
 */
#include <gtest/gtest.h>

#include "platform/data/NameSuggestions.h"

namespace ra {
namespace {

TEST(NameSuggestions, NearNamesFirstAShortListWholeALongOneNotAtAll) {
  const std::vector<std::string> fields = {"remainingText", "maxCount", "AliveEnemyBrains", "levelManager"};
  std::vector<std::string> many;
  // Makes field0, field37, field74 and so on up to field703. From "field3" the first two are one
  // edit away and field74 is two, which gives the order expected below.
  for (int i = 0; i < 20; ++i) many.push_back("field" + std::to_string(i * 37));
  struct Case {
    std::string wrong;
    const std::vector<std::string>* valid;
    std::string hint;
  };
  const Case cases[] = {
      {"remaningText", &fields, " (did you mean remainingText?)"},   // a letter dropped
      {"RemainingText", &fields, " (did you mean remainingText?)"},  // case only
      {"maxCuont", &fields, " (did you mean maxCount?)"},            // two letters swapped
      {"xyz", &fields, " (expected one of remainingText, maxCount, AliveEnemyBrains or levelManager)"},
      {"zzzzzzzz", &many, ""},                                           // nothing near, too many to list
      {"field3", &many, " (did you mean field0, field37 or field74?)"},  // nearest first, at most three
      {"anything", nullptr, ""},
  };
  // Stands in for a null list in the table.
  const std::vector<std::string> none;
  for (const Case& c : cases) EXPECT_EQ(suggestNames(c.wrong, c.valid ? *c.valid : none), c.hint) << c.wrong;
}

}  // namespace
}  // namespace ra
