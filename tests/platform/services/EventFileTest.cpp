// Appending to an events file that a crash left with a torn last line keeps every whole event and
// the new one on lines of their own.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../../support/TempFolder.h"
#include "platform/core/Log.h"
#include "platform/services/EventFile.h"

namespace ra::test {
namespace {

TEST(EventFile, ATornLastLineIsCutOffBeforeTheNextEvent) {
  const std::string whole = "{\"n\":1}\n{\"n\":2}\n";
  struct Case {
    const char* what;
    std::string before;
    std::string after;  // the file once {"n":3} is appended
    int warnings;
  } cases[] = {
      {"no file yet", "", "{\"n\":3}\n", 0},
      {"whole lines", whole, whole + "{\"n\":3}\n", 0},
      {"torn after whole lines", whole + "{\"n\":", whole + "{\"n\":3}\n", 1},
      {"only a torn line", "{\"ev", "{\"n\":3}\n", 1},
      {"a torn line longer than a read", whole + std::string(10000, 'x'), whole + "{\"n\":3}\n", 1},
  };
  for (const Case& k : cases) {
    TempFolder folder;
    auto file = folder.path() / "events.jsonl";
    if (!k.before.empty()) writeBytes(file, k.before);
    LogCapture log;
    ASSERT_TRUE(EventFile(file).append({{"n", 3}}).ok()) << k.what;
    EXPECT_EQ(readBytes(file), k.after) << k.what;
    EXPECT_EQ(log.count("the last line was torn"), k.warnings) << k.what;
  }
}

}  // namespace
}  // namespace ra::test
