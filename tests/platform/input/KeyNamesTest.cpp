#include <gtest/gtest.h>

#include "platform/input/KeyNames.h"

namespace ra {
namespace {

// The name lookup is computed, the table is built: both must give every key the same index.
TEST(KeyNames, LookupAndTableAgreeOnEveryKey) {
  auto names = keyNames();
  ASSERT_EQ(int(names.size()), keyCount());
  for (int i = 0; i < keyCount(); ++i) EXPECT_EQ(keyIndex(names[size_t(i)]), i) << names[size_t(i)];
  for (std::string_view bad : {"", "A", "uup", "f0", "f13", "f1x", "f01", "10", "space "})
    EXPECT_EQ(keyIndex(bad), -1) << '"' << bad << '"';
}

}  // namespace
}  // namespace ra
