#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "services/ServiceHub.h"
#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

class GameServicesCoreTest : public testing::ServiceWorld {
protected:
    void Script(const std::function<void(AnalyticsScript&)>& change) {
        AnalyticsScript script = ServiceHub::AnalyticsSimulation().script();
        change(script);
        ASSERT_TRUE(ServiceHub::AnalyticsSimulation().SetScript(script));
    }
};

TEST_F(GameServicesCoreTest, StartCompletesOrFailsWithTheScriptedMessage) {
    struct Case {
        bool fails;
        double delay;
        int framesLater;
        const char* result;
    };
    for (const Case c : {Case{false, 0.0, 1, "analytics services started"},
                         Case{true, 0.25, 2, "analytics services start failed quota exceeded"}}) {
        SCOPED_TRACE(c.result);
        ResetServices();
        Script([&](AnalyticsScript& s) {
            s.coreStartFails = c.fails;
            s.coreFailureMessage = "quota exceeded";
            s.coreStartDelay = c.delay;
        });
        const std::uint64_t requested = frame();
        const engine::AsyncOperation start = ServiceHub::GameServicesCore().InitializeAsync();
        EXPECT_FALSE(start.isDone());
        ASSERT_TRUE(FramesUntil([&] { return start.isDone(); }));
        EXPECT_EQ(frame(), requested + static_cast<std::uint64_t>(c.framesLater));
        EXPECT_EQ(start.failed(), c.fails);
        EXPECT_EQ(start.error(), c.fails ? "quota exceeded" : "");
        EXPECT_EQ(ServiceHub::AnalyticsSimulation().coreStarted(), !c.fails);
        EXPECT_EQ(reports,
                  (std::vector<std::string>{"analytics services start requested", c.result}));
    }
}

TEST_F(GameServicesCoreTest, ARunningStartIsSharedAndOnlyAFailedOneIsTriedAgain) {
    Script([](AnalyticsScript& s) { s.coreStartFails = true; });
    IGameServicesCore& core = ServiceHub::GameServicesCore();
    const engine::AsyncOperation first = core.InitializeAsync();
    const engine::AsyncOperation same = core.InitializeAsync();
    Frames(1);
    EXPECT_TRUE(same.isDone() && same.failed());

    Script([](AnalyticsScript& s) { s.coreStartFails = false; });
    const engine::AsyncOperation retry = core.InitializeAsync();
    Frames(1);
    EXPECT_TRUE(retry.isDone() && !retry.failed());
    EXPECT_TRUE(first.failed()) << "the earlier attempt keeps its outcome";
    const engine::AsyncOperation after = core.InitializeAsync();
    EXPECT_TRUE(after.isDone() && !after.failed());
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "analytics services start requested"), 2);
}

TEST_F(GameServicesCoreTest, DataCollectionStartsOnlyOnceTheCoreHasStarted) {
    engine::LogCapture log;
    IGameServicesCore& core = ServiceHub::GameServicesCore();
    core.Analytics().StartDataCollection();
    EXPECT_FALSE(ServiceHub::AnalyticsSimulation().dataCollectionStarted());
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);

    const engine::AsyncOperation start = core.InitializeAsync();
    Frames(1);
    ASSERT_TRUE(start.isDone());
    core.Analytics().StartDataCollection();
    EXPECT_TRUE(ServiceHub::AnalyticsSimulation().dataCollectionStarted());
    EXPECT_EQ(reports.front(), "analytics data collection refused: core not started");
    EXPECT_EQ(reports.back(), "analytics data collection started");
}

}  // namespace
}  // namespace services
