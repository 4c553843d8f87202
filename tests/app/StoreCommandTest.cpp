/*
 * Runs the store command in-process and checks its exit code, output and error text. Each call
 * goes through run(), which passes an argument list and two string streams. The expected codes are
 * 0 for success, even with a warning, 1 for a missing key or an unusable save folder, and 2 for
 * bad usage or a rejected value. Each test makes a temporary folder of its own, and commands given
 * the same folder see each other's changes.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "support/TempFolder.h"
#include "app/StoreCommand.h"

namespace ra {
namespace {

namespace fs = std::filesystem;

struct Outcome {
  int code;
  std::string out;
  std::string err;
};

// The streams are read only after the command has returned, so the outcome holds everything it
// wrote.
Outcome run(std::vector<std::string> args) {
  std::ostringstream out, err;
  const int code = runStoreCommand(args, out, err);
  return {code, out.str(), err.str()};
}

// One save folder, one command after another: each row sees what the rows above it left.
TEST(StoreCommandTest, ScriptOfCommands) {
  test::TempFolder temp;
  const std::string save = temp.path().string();
  struct Row {
    std::vector<std::string> args;  // "--save <folder>" is added
    int code;
    std::string out;
    std::string errHas;
  };
  // Values must fit a signed 32-bit integer: 2147483648 is one too many and is refused, while
  // -2147483648 is the lowest and is kept. A leading plus is accepted, and +7 lists as 7. The list
  // comes out in byte order of the keys: '-' (45), 'C' (67), 'a' (97). A new row that writes a key
  // also changes what later list rows must expect.
  const Row rows[] = {
      {{"list"}, 0, "", ""},
      {{"get", "Coins"}, 1, "", "no such key: Coins"},
      {{"set", "Coins", "120"}, 0, "", ""},
      {{"get", "Coins"}, 0, "120\n", ""},
      {{"set", "Coins", "abc"}, 2, "", "invalid value \"abc\" for key \"Coins\""},
      {{"set", "Coins", "2147483648"}, 2, "", "invalid value"},
      {{"set", "Coins", "1.5"}, 2, "", "invalid value"},
      {{"set", "Coins", " 5"}, 2, "", "invalid value"},
      {{"set", "Coins", ""}, 2, "", "invalid value"},
      {{"set", "Coins", "+-5"}, 2, "", "invalid value"},
      {{"get", "Coins"}, 0, "120\n", ""},  // rejected values changed nothing
      {{"set", "Coins", "-2147483648"}, 0, "", ""},
      {{"get", "Coins"}, 0, "-2147483648\n", ""},
      {{"set", "Coins", "+7"}, 0, "", ""},
      {{"set", "a'b; DROP TABLE store", "3"}, 0, "", "warning: the game reads no key \"a'b; DROP TABLE store\""},
      {{"set", "--", "--odd", "4"}, 0, "", "warning: the game reads no key \"--odd\""},
      {{"list"}, 0, "--odd=4\nCoins=7\na'b; DROP TABLE store=3\n", ""},
      {{"delete", "Coins"}, 0, "", ""},
      {{"delete", "Coins"}, 1, "", "no such key: Coins"},
      {{"list"}, 0, "--odd=4\na'b; DROP TABLE store=3\n", ""},
      // A key the game never reads is stored with a warning; the keys it knows come from the
      // registered types and services and from the data assets.
      {{"set", "Gemz", "10"}, 0, "", "warning: the game reads no key \"Gemz\" (did you mean Gems?); it is stored anyway"},
      {{"get", "Gemz"}, 0, "10\n", ""},
      {{"set", "Gems", "10"}, 0, "", ""},
      {{"set", "ArmReach", "1"}, 0, "", ""},
      {{"set", "CoinBonus", "1"}, 0, "", ""},
      {{"set", "CurrentIndex", "3"}, 0, "", ""},
      {{"set", "HighestIndex", "3"}, 0, "", ""},
      {{"set", "GameCompleted", "1"}, 0, "", ""},
      {{"set", "PlayerLevel", "1"}, 0, "", ""},
      {{"set", "SoundOn", "0"}, 0, "", ""},
      {{"set", "VibrationOn", "0"}, 0, "", ""},
      {{"set", "MusicOn", "0"}, 0, "", ""},
      {{"set", "ShakeOn", "0"}, 0, "", ""},
      {{"set", "Skin", "1"}, 0, "", ""},
      {{"set", "SkinOwned1", "1"}, 0, "", ""},
      {{"set", "Coins", "5"}, 0, "", ""},
      {{"set", "coins", "5"}, 0, "", "warning: the game reads no key \"coins\" (did you mean Coins?)"},
  };
  for (const Row& row : rows) {
    std::vector<std::string> args = row.args;
    // The option goes in front because one row holds a bare "--", after which "--odd" counts as a
    // key; a --save appended there would no longer be read as an option.
    args.insert(args.begin(), {"--save", save});
    const Outcome got = run(args);
    const std::string label = ::testing::PrintToString(row.args);
    EXPECT_EQ(got.code, row.code) << label << ": " << got.err;
    EXPECT_EQ(got.out, row.out) << label;
    // Searching for an empty string succeeds at position 0 in any text, so expected silence needs
    // an exact comparison.
    if (row.errHas.empty()) {
      EXPECT_EQ(got.err, "") << label;
    } else {
      EXPECT_NE(got.err.find(row.errHas), std::string::npos) << label << ": " << got.err;
    }
  }
}

TEST(StoreCommandTest, BadUsageShowsUsageAndExits2) {
  test::TempFolder temp;
  const std::string save = temp.path().string();
  // A second --save is refused even when both name the same folder. That last case is the one that
  // names temp, which must still be empty after the loop.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"frob"},
      {"get"},
      {"set", "k"},
      {"set", "k", "1", "2"},
      {"list", "extra"},
      {"list", "--bogus"},
      {"list", "--save"},
      {"list", "--save", save, "--save", save},
  };
  for (const auto& args : cases) {
    const Outcome got = run(args);
    EXPECT_EQ(got.code, 2) << ::testing::PrintToString(args);
    EXPECT_NE(got.err.find("usage: ropearm store"), std::string::npos) << ::testing::PrintToString(args);
    EXPECT_EQ(got.out, "");
  }
  EXPECT_TRUE(fs::is_empty(temp.path()));  // nothing was created by a bad command
  const Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("usage: ropearm store"), std::string::npos);
}

TEST(StoreCommandTest, ReadingAMissingSaveCreatesNothing) {
  test::TempFolder temp;
  const std::string save = (temp.path() / "typo").string();
  EXPECT_EQ(run({"list", "--save", save}).code, 0);
  EXPECT_EQ(run({"get", "Coins", "--save", save}).code, 1);
  EXPECT_EQ(run({"delete", "Coins", "--save", save}).code, 1);
  EXPECT_FALSE(fs::exists(save));
}

TEST(StoreCommandTest, DamagedStoreIsReportedThenUsable) {
  test::TempFolder temp;
  // A SQLite database begins with a fixed header text, which 5000 exclamation marks do not have,
  // so the file cannot be read as one.
  test::writeBytes(temp.path() / "store.sqlite", std::string(5000, '!'));
  const Outcome got = run({"list", "--save", temp.path().string()});
  EXPECT_EQ(got.code, 0);
  EXPECT_NE(got.err.find("warning: store " + (temp.path() / "store.sqlite").string() + " is damaged"),
            std::string::npos)
      << got.err;
  EXPECT_EQ(run({"set", "k", "1", "--save", temp.path().string()}).code, 0);
}

TEST(StoreCommandTest, UnusableSaveFolderIsAnError) {
  test::TempFolder temp;
  const fs::path file = temp.path() / "file";
  // A regular file stands where the folder should be. The arguments are well formed, so the code
  // is 1, not the usage code 2.
  test::writeBytes(file, "x");
  const Outcome got = run({"set", "k", "1", "--save", file.string()});
  EXPECT_EQ(got.code, 1);
  EXPECT_NE(got.err.find(file.string()), std::string::npos) << got.err;
}

}  // namespace
}  // namespace ra
