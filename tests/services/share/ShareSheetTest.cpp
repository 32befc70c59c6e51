#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/ServiceHub.h"
#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

using ShareSheetTest = testing::ServiceWorld;

TEST_F(ShareSheetTest, EveryRequestIsRecordedAndTheLatestShowsUntilDismissed) {
    const ShareRequest store{"Hollowmere", "https://hollowmere.invalid/store", "Hollowmere"};
    const ShareRequest other{"Note", "text to copy", "Share with"};
    ServiceHub::ShareSheet().Share(store);
    ServiceHub::ShareSheet().Share(other);

    SimulatedShareSheet& sheet = ServiceHub::ShareSimulation();
    EXPECT_EQ(sheet.requests(), (std::vector<ShareRequest>{store, other}));
    ASSERT_TRUE(sheet.showing().has_value());
    EXPECT_EQ(*sheet.showing(), other);

    EXPECT_TRUE(sheet.Dismiss());
    EXPECT_FALSE(sheet.showing().has_value());
    EXPECT_FALSE(sheet.Dismiss());
    EXPECT_EQ(sheet.requests().size(), 2u);

    EXPECT_EQ(reports, (std::vector<std::string>{
                           "share subject=Hollowmere title=Hollowmere "
                           "text=https://hollowmere.invalid/store",
                           "share subject=Note title=Share with text=text to copy",
                           "share dismissed",
                       }));
}

}  // namespace
}  // namespace services
