// A launch as the launcher builds it for every session: it starts from the process-start state
// rather than from what an earlier launch in the process left, with the facts it was given,
// and its observer (a transcript) sees all of it, from the opening of the prefs store on.

#include "game/Launcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/headless/HeadlessBackend.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PrefsStore.h"
#include "services/ServiceHub.h"
#include "tests/game/support/TestContent.h"
#include "tests/support/TempDir.h"

namespace game::testing {
namespace {

using engine::Application;
using engine::NetworkReachability;

TEST(LauncherTest, ALaunchStartsFromTheProcessStartWithItsOwnFactsAndItsObserverSeesAllOfIt) {
    TestContent content;
    // A store that cannot be read: opening it says so in the log.
    engine::testing::TempDir::WriteFile(
        content.dataDir() / std::string(engine::PrefsStore::kFileName), "not a store at all");
    // What an earlier launch in the process left.
    Application::SetSystemLanguage("ja");
    Application::ForceReachability(NetworkReachability::NotReachable);
    int earlierReports = 0;
    services::ServiceHub::OnReport.Subscribe(
        [&](std::string_view, std::string_view) { ++earlierReports; });

    std::vector<std::string> logged;
    int logListener = 0;
    int reports = 0;
    bool observedBeforeTheLaunch = false;
    engine::HeadlessBackend backend;
    std::unique_ptr<GameApp> app =
        Launcher(content.root())
            .DataFolder(content.dataDir())
            .Language("ko")
            .Network(NetworkReachability::ReachableViaCarrierDataNetwork)
            .FromProcessStart()
            .Observer([&] {
                observedBeforeTheLaunch =
                    Application::systemLanguage() == engine::SystemLanguage::Korean;
                logListener = engine::Log::AddListener(
                    [&](engine::LogLevel, std::string_view text) { logged.emplace_back(text); });
                services::ServiceHub::OnReport.Subscribe(
                    [&](std::string_view, std::string_view) { ++reports; });
            })
            .Build(backend);
    services::ServiceHub::OnReport.Raise("test", "a report of the launch");

    EXPECT_TRUE(observedBeforeTheLaunch) << "the observer comes after the launch's facts";
    EXPECT_EQ(Application::systemLanguage(), engine::SystemLanguage::Korean);
    EXPECT_EQ(Application::internetReachability(),
              NetworkReachability::ReachableViaCarrierDataNetwork);
    EXPECT_EQ(earlierReports, 0) << "an earlier launch's listener is gone";
    EXPECT_EQ(reports, 1);
    bool storeProblemSeen = false;
    for (const std::string& line : logged) {
        storeProblemSeen =
            storeProblemSeen || line.find(engine::PrefsStore::kFileName) != std::string::npos;
    }
    EXPECT_TRUE(storeProblemSeen) << "the observer sees the store's problem from its opening";

    app.reset();
    engine::Log::RemoveListener(logListener);
    Application::ClearSystemLanguage();
    Application::ForceReachability(std::nullopt);
}

}  // namespace
}  // namespace game::testing
