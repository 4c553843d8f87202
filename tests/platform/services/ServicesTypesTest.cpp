/*
 * Checks that registerServicesTypes gives the registry names for both enumerations: three for
 * ProgressionStatus, with Complete second, and four for TrackingAuthorization.
 */
#include <gtest/gtest.h>

#include "platform/data/Registry.h"
#include "platform/services/Analytics.h"
#include "platform/services/ServicesTypes.h"

namespace ra {
namespace {

TEST(ServicesTypes, EnumerationsAreNamed) {
  registerServicesTypes();
  auto& tbl = Registry::instance().enumTable(typeid(ProgressionStatus));
  ASSERT_EQ(tbl.size(), 3u);
  EXPECT_EQ(tbl[1].first, "Complete");
  EXPECT_EQ(Registry::instance().enumTable(typeid(TrackingAuthorization)).size(), 4u);
}

}  // namespace
}  // namespace ra
