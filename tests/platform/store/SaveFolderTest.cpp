/*
 * Checks how defaultSaveFolder chooses its folder from XDG_DATA_HOME and HOME. Both variables are
 * replaced before the call and restored when the scope ends, so no case affects the next.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

#include "platform/store/SaveFolder.h"

namespace ra {
namespace {

// Sets an environment variable for one test and puts the old value back afterwards.
class ScopedEnv {
 public:
  // A null value removes the variable, which is a different case from setting it to an empty
  // string.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before the change, because setenv may invalidate the pointer that getenv returned.
    if (const char* old = getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object, as a literal does.
  const char* name_;
  std::optional<std::string> old_;
};

TEST(SaveFolderTest, FollowsTheDataHomeRules) {
  struct Case {
    const char* dataHome;
    const char* home;
    const char* expected;
  };
  const Case cases[] = {
      {"/data", "/home/p", "/data/ropearm"},
      {nullptr, "/home/p", "/home/p/.local/share/ropearm"},
      {"", "/home/p", "/home/p/.local/share/ropearm"},
      {"relative/dir", "/home/p", "/home/p/.local/share/ropearm"},  // relative is ignored
  };
  for (const Case& c : cases) {
    ScopedEnv dataHome("XDG_DATA_HOME", c.dataHome);
    ScopedEnv home("HOME", c.home);
    auto folder = defaultSaveFolder();
    ASSERT_TRUE(folder) << folder.error().message;
    EXPECT_EQ(folder->string(), c.expected) << "XDG_DATA_HOME=" << (c.dataHome ? c.dataHome : "");
  }
}

TEST(SaveFolderTest, WithoutHomeUsesTheAccountsHome) {
  ScopedEnv dataHome("XDG_DATA_HOME", nullptr);
  ScopedEnv home("HOME", nullptr);
  auto folder = defaultSaveFolder();
  ASSERT_TRUE(folder) << folder.error().message;
  // The account's home differs between machines, so only the form of the path is checked.
  EXPECT_TRUE(folder->is_absolute());
  EXPECT_EQ(folder->filename(), "ropearm");
}

}  // namespace
}  // namespace ra
