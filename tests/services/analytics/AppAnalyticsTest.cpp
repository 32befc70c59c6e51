#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/core/Routine.h"
#include "services/ServiceHub.h"
#include "services/analytics/AnalyticsEventLog.h"
#include "tests/services/ServiceWorld.h"
#include "tests/support/ChildProcess.h"

namespace services {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    return lines;
}

// Waits for a dependency check in a routine, as a screen component would.
class CheckWaiter : public engine::Component {
public:
    std::optional<DependencyStatus> status;
    std::uint64_t resumedIn = 0;

protected:
    void Start() override { StartCoroutine(Wait()); }

private:
    engine::Routine Wait() {
        const DependencyCheck check = ServiceHub::AppAnalytics().CheckDependencies();
        co_await check;
        status = check.status();
        resumedIn = engine::World::Current().frameCount();
    }
};

class AppAnalyticsTest : public testing::ServiceWorld {
protected:
    void Script(const std::function<void(AnalyticsScript&)>& change) {
        AnalyticsScript script = ServiceHub::AnalyticsSimulation().script();
        change(script);
        ASSERT_TRUE(ServiceHub::AnalyticsSimulation().SetScript(script));
    }
};

TEST_F(AppAnalyticsTest, DependencyCheckAnswersTheScriptedStatusAfterItsDelay) {
    struct Case {
        DependencyStatus status;
        double delay;
        int framesLater;
    };
    for (const Case c : {Case{DependencyStatus::Available, 0.0, 1},
                         Case{DependencyStatus::UnavailableMissing, 0.5, 4},
                         Case{DependencyStatus::UnavailableUpdaterequired, 0.0, 1}}) {
        const std::string name(engine::EnumToName(c.status));
        SCOPED_TRACE(name);
        ResetServices();
        Script([&](AnalyticsScript& s) {
            s.checkStatus = c.status;
            s.checkDelay = c.delay;
        });
        const std::uint64_t requested = frame();
        const DependencyCheck check = ServiceHub::AppAnalytics().CheckDependencies();
        EXPECT_FALSE(check.isDone());

        ASSERT_TRUE(FramesUntil([&] { return check.isDone(); }));
        EXPECT_EQ(frame(), requested + static_cast<std::uint64_t>(c.framesLater));
        EXPECT_EQ(check.status(), c.status);
        EXPECT_FALSE(check.operation().failed());
        EXPECT_EQ(reports, (std::vector<std::string>{"analytics dependency check requested",
                                                     "analytics dependency check " + name}));
    }
}

TEST_F(AppAnalyticsTest, ARoutineResumesOnTheMainThreadWhenTheCheckCompletes) {
    Script([](AnalyticsScript& s) { s.checkDelay = 0.5; });
    auto* waiter = engine::GameObject::Create("Analytics")->AddComponent<CheckWaiter>();
    Frames(1);  // Start runs and the check begins
    const std::uint64_t started = frame();
    Frames(3);
    EXPECT_FALSE(waiter->status.has_value());
    Frames(1);
    ASSERT_TRUE(waiter->status.has_value());
    EXPECT_EQ(*waiter->status, DependencyStatus::Available);
    EXPECT_EQ(waiter->resumedIn, started + 4);
}

TEST_F(AppAnalyticsTest, EventsAreAppendedToTheDataFolderAsJsonLines) {
    const auto dir = temp_.path();
    ServiceHub::InstallSimulated(dir, AnalyticsConfig{"hollowmere-local", "hollowmere-desktop"});
    Frames(3);
    IAppAnalytics& analytics = ServiceHub::AppAnalytics();
    EXPECT_EQ(analytics.DefaultApp().appId, "hollowmere-desktop");
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("screen_view", "screen_name", "InitialScene");
    analytics.LogEvent("level_end", "result", "\"cleared\"\n");

    auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["seq"], 1);
    EXPECT_EQ(lines[0]["event"], "screen_view");
    EXPECT_EQ(lines[0]["params"], (nlohmann::json{{"screen_name", "InitialScene"}}));
    EXPECT_EQ(lines[0]["frame"], 3);
    EXPECT_DOUBLE_EQ(lines[0]["gameTime"].get<double>(), 3 * kStep);
    EXPECT_EQ(lines[0]["projectId"], "hollowmere-local");
    EXPECT_EQ(lines[0]["appId"], "hollowmere-desktop");
    EXPECT_TRUE(lines[0]["timestamp"].is_string());
    EXPECT_EQ(lines[1]["params"]["result"], "\"cleared\"\n");  // quoted and line break kept
    EXPECT_EQ(ServiceHub::AnalyticsSimulation().events().size(), 2u);

    // The next run appends to what the last one wrote.
    ServiceHub::InstallSimulated(dir);
    ServiceHub::AppAnalytics().LogEvent("screen_view", "screen_name", "InitialScene");
    lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2]["seq"], 1);

    EXPECT_EQ(reports, (std::vector<std::string>{
                           "analytics collection on",
                           "analytics event screen_view screen_name=InitialScene",
                           "analytics event level_end result=\"cleared\"\n",
                           "analytics event screen_view screen_name=InitialScene",
                       }));
}

TEST_F(AppAnalyticsTest, AnUnwritableFileLogsOneErrorAndLosesNoEvent) {
    const auto dir = temp_.path();
    std::filesystem::create_directories(dir / "analytics.jsonl");  // a folder in the file's place
    ServiceHub::InstallSimulated(dir);
    engine::LogCapture log;
    IAppAnalytics& analytics = ServiceHub::AppAnalytics();
    analytics.LogEvent("screen_view", "screen_name", "InitialScene");
    analytics.LogEvent("screen_view", "screen_name", "StageScene");

    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText((dir / "analytics.jsonl").string()));
    EXPECT_EQ(ServiceHub::AnalyticsSimulation().events().size(), 2u);

    std::filesystem::remove(dir / "analytics.jsonl");
    analytics.LogEvent("screen_view", "screen_name", "RecordScene");
    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["screen_name"], "InitialScene");
    EXPECT_EQ(lines[2]["params"]["screen_name"], "RecordScene");
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
}

// The disk fills while the file is appended to: a batch that does not fit leaves no fragment,
// and once there is room every event is written whole, once, in order.
TEST_F(AppAnalyticsTest, ABatchCutShortByAFullDiskLeavesNoBrokenLine) {
    const std::filesystem::path file = temp_.path() / "analytics.jsonl";
    const engine::testing::ChildResult child = engine::testing::RunInChild([&] {
        std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
        const auto limitTo = [](rlim_t bytes) {
            rlimit limit{};
            ::getrlimit(RLIMIT_FSIZE, &limit);
            limit.rlim_cur = bytes;
            ::setrlimit(RLIMIT_FSIZE, &limit);
        };
        engine::Log::SetConsoleEnabled(false);
        AnalyticsEventLog events(file, AnalyticsConfig{});
        const auto event = [](std::uint64_t n) {
            AnalyticsEvent e;
            e.sequence = n;
            e.name = "screen_view";
            e.parameterName = "screen_name";
            e.parameterValue = "Scene" + std::to_string(n);
            return e;
        };
        events.Append(event(1));
        limitTo(std::filesystem::file_size(file) + 40);  // part of the next line fits
        events.Append(event(2));
        events.Append(event(3));
        const auto whileFull = std::filesystem::file_size(file);
        limitTo(RLIM_INFINITY);
        events.Append(event(4));
        return std::to_string(whileFull);
    });
    ASSERT_TRUE(child.exited && child.status == 0) << child.Describe();
    const auto lines = ReadLines(file);  // each line must parse
    ASSERT_EQ(lines.size(), 4u);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["seq"], i + 1);
    }
    // While the disk was full the file held the first line alone.
    std::ifstream in(file);
    std::string first;
    std::getline(in, first);
    EXPECT_EQ(child.output, std::to_string(first.size() + 1));
}

TEST_F(AppAnalyticsTest, EventsLoggedWhileCollectionIsOffAreDropped) {
    IAppAnalytics& analytics = ServiceHub::AppAnalytics();
    analytics.SetAnalyticsCollectionEnabled(false);
    analytics.LogEvent("screen_view", "screen_name", "InitialScene");
    EXPECT_TRUE(ServiceHub::AnalyticsSimulation().events().empty());
    analytics.SetAnalyticsCollectionEnabled(true);
    analytics.LogEvent("screen_view", "screen_name", "InitialScene");
    ASSERT_EQ(ServiceHub::AnalyticsSimulation().events().size(), 1u);
    EXPECT_EQ(ServiceHub::AnalyticsSimulation().events()[0].sequence, 1u);
    EXPECT_EQ(reports[1],
              "analytics event screen_view screen_name=InitialScene dropped: collection off");
}

TEST_F(AppAnalyticsTest, BadTextIsRepairedOrRefusedWithoutStoppingTheGame) {
    const auto dir = temp_.path();
    ServiceHub::InstallSimulated(dir);
    engine::LogCapture log;
    IAppAnalytics& analytics = ServiceHub::AppAnalytics();
    analytics.LogEvent("screen_view", "screen_name", "Stage\xff");
    analytics.LogEvent("", "screen_name", "InitialScene");

    const auto lines = ReadLines(dir / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["screen_name"], "Stage\xEF\xBF\xBD");
    EXPECT_EQ(ServiceHub::AnalyticsSimulation().events().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(reports.back(), "analytics event rejected: no name");
}

}  // namespace
}  // namespace services
