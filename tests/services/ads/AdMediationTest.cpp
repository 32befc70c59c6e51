#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "services/ServiceHub.h"
#include "tests/services/ServiceWorld.h"

namespace services {
namespace {

using testing::Delivery;

class AdMediationTest : public testing::ServiceWorld {
protected:
    void Script(const std::function<void(AdScript&)>& change) {
        AdScript script = ServiceHub::AdSimulation().script();
        change(script);
        ASSERT_TRUE(ServiceHub::AdSimulation().SetScript(script));
    }

    // Starts the mediation layer and runs frames until it has started.
    void Initialize() {
        bool done = false;
        ServiceHub::AdMediation().Init([&] { done = true; });
        ASSERT_TRUE(FramesUntil([&] { return done; }));
        reports.clear();
    }

    [[nodiscard]] const AdState& State() const { return ServiceHub::AdSimulation().State(); }
};

TEST_F(AdMediationTest, InitCompletesInTheFirstFrameAtOrAfterTheScriptedDelay) {
    struct Case {
        double delay;
        std::uint64_t frame;  // Init is called after frame 2, at game time 0.25
    };
    for (const Case c : {Case{0.0, 3}, Case{0.5, 6}, Case{0.3, 5}}) {
        SCOPED_TRACE("delay " + std::to_string(c.delay));
        ResetServices();
        Script([&](AdScript& s) { s.startupDelay = c.delay; });
        Frames(2);
        const std::uint64_t base = frame();

        std::vector<Delivery> completions;
        ServiceHub::AdMediation().Init([&] { completions.push_back(Here()); });
        EXPECT_TRUE(completions.empty()) << "completed inside the request";

        Frames(8);
        ASSERT_EQ(completions.size(), 1u);
        EXPECT_EQ(completions[0].frame - base, c.frame - 2);
        EXPECT_TRUE(completions[0].insideFrame);
        EXPECT_TRUE(completions[0].mainThread);
        EXPECT_TRUE(completions[0].beforeUpdates);
        EXPECT_TRUE(State().initialized);
    }
}

TEST_F(AdMediationTest, StartUpScriptedOffNeverCompletesAndRequestsFail) {
    Script([](AdScript& s) { s.started = false; });
    bool completed = false;
    ServiceHub::AdMediation().Init([&] { completed = true; });
    std::vector<std::string> failures;
    ServiceHub::AdMediation().OnBannerLoadFailed.Subscribe(
        [&](const std::string& m) { failures.push_back(m); });
    ServiceHub::AdMediation().ShowBanner(BannerPosition::Bottom, BannerType::MediumRectangle);

    Frames(100);
    EXPECT_FALSE(completed);
    EXPECT_FALSE(State().initialized);
    EXPECT_FALSE(ServiceHub::AdMediation().IsRewardedVideoReady());
    EXPECT_EQ(failures, std::vector<std::string>{"not initialized"});
    EXPECT_FALSE(State().banner.visible());
}

TEST_F(AdMediationTest, BannerLoadReportsFollowTheScriptedFillAndLatency) {
    struct Case {
        bool fill;
        double latency;
        int framesLater;
    };
    for (const Case c :
         {Case{true, 0.0, 1}, Case{true, 0.5, 4}, Case{false, 0.0, 1}, Case{false, 0.25, 2}}) {
        SCOPED_TRACE(std::string(c.fill ? "fill" : "no fill") + " after " +
                     std::to_string(c.latency));
        ResetServices();
        Initialize();
        Script([&](AdScript& s) {
            s.bannerFill = c.fill;
            s.bannerLoadLatency = c.latency;
        });
        IAdMediation& ads = ServiceHub::AdMediation();
        std::vector<Delivery> loaded;
        std::vector<std::string> failed;
        ads.OnBannerLoaded.Subscribe([&] { loaded.push_back(Here()); });
        ads.OnBannerLoadFailed.Subscribe([&](const std::string& m) { failed.push_back(m); });

        const std::uint64_t requested = frame();
        ads.ShowBanner(BannerPosition::Bottom, BannerType::MediumRectangle);
        EXPECT_TRUE(loaded.empty() && failed.empty()) << "reported inside the request";
        Frames(c.framesLater - 1);
        EXPECT_TRUE(loaded.empty() && failed.empty()) << "reported early";
        Frames(1);

        if (c.fill) {
            ASSERT_EQ(loaded.size(), 1u);
            EXPECT_EQ(loaded[0].frame, requested + static_cast<std::uint64_t>(c.framesLater));
            EXPECT_TRUE(loaded[0].insideFrame && loaded[0].mainThread);
            EXPECT_TRUE(failed.empty());
        } else {
            EXPECT_TRUE(loaded.empty());
            EXPECT_EQ(failed, std::vector<std::string>{"no fill"});
        }
        EXPECT_EQ(State().banner.visible(), c.fill);
        EXPECT_EQ(State().banner.position, BannerPosition::Bottom);
        EXPECT_EQ(State().banner.type, BannerType::MediumRectangle);

        ads.HideBanner();
        EXPECT_FALSE(State().banner.visible());
    }
}

TEST_F(AdMediationTest, ARequestMadeInsideAFrameIsAnsweredInTheNextFramesReportStep) {
    Initialize();
    IAdMediation& ads = ServiceHub::AdMediation();
    std::vector<Delivery> loaded;
    ads.OnBannerLoaded.Subscribe([&] {
        loaded.push_back(Here());
        if (loaded.size() == 1) {
            // Asked again while reports are being delivered: still not in this delivery.
            ads.ShowBanner(BannerPosition::Top, BannerType::Banner);
        }
    });
    std::uint64_t requestedIn = 0;
    probe_->onUpdate = [&] {
        if (requestedIn == 0) {
            requestedIn = frame();
            ads.ShowBanner(BannerPosition::Bottom, BannerType::MediumRectangle);
        }
    };
    Frames(4);
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].frame, requestedIn + 1);
    EXPECT_TRUE(loaded[0].beforeUpdates);
    EXPECT_EQ(loaded[1].frame, requestedIn + 2);
    EXPECT_TRUE(loaded[1].beforeUpdates);
    EXPECT_EQ(State().banner.position, BannerPosition::Top);
}

TEST_F(AdMediationTest, EachBannerRequestGetsItsOwnResultUnderTheScriptOfItsTime) {
    Initialize();
    IAdMediation& ads = ServiceHub::AdMediation();
    std::vector<std::string> results;
    ads.OnBannerLoaded.Subscribe([&] { results.push_back("loaded"); });
    ads.OnBannerLoadFailed.Subscribe([&](const std::string& m) { results.push_back(m); });

    ads.ShowBanner(BannerPosition::Bottom, BannerType::MediumRectangle);
    Script([](AdScript& s) { s.bannerFill = false; });  // applies to the next request only
    ads.ShowBanner(BannerPosition::Bottom, BannerType::MediumRectangle);
    Frames(3);

    EXPECT_EQ(results, (std::vector<std::string>{"loaded", "no fill"}));
    EXPECT_FALSE(State().banner.loaded);
}

TEST_F(AdMediationTest, RewardedVideoEndsAsScripted) {
    struct Case {
        RewardedOutcome outcome;
        bool ready;
        std::optional<bool> ended;  // the onEnded argument, none when never called
        int framesLater;            // length 1 s = 8 frames
        const char* report;
    };
    const Case cases[] = {
        {RewardedOutcome::Earned, true, true, 8, "ad rewarded ended earned"},
        {RewardedOutcome::ClosedEarly, true, false, 4, "ad rewarded ended closed"},
        {RewardedOutcome::NoneReady, false, std::nullopt, 0, "ad rewarded not ready"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(engine::EnumToName(c.outcome)));
        ResetServices();
        Initialize();
        Script([&](AdScript& s) {
            s.rewardedOutcome = c.outcome;
            s.rewardedVideoLength = 1.0;
        });
        IAdMediation& ads = ServiceHub::AdMediation();
        EXPECT_EQ(ads.IsRewardedVideoReady(), c.ready);

        std::vector<bool> ended;
        std::uint64_t endedIn = 0;
        const std::uint64_t requested = frame();
        ads.ShowRewardedVideo([&](bool earned) {
            ended.push_back(earned);
            endedIn = frame();
        });
        EXPECT_EQ(State().rewardedPlaying, c.ready);
        if (c.ready) {
            EXPECT_FALSE(ads.IsRewardedVideoReady()) << "ready while one plays";
            Frames(2);
            EXPECT_DOUBLE_EQ(State().rewardedSecondsLeft, (c.framesLater - 2) * kStep);
        }
        Frames(40);

        if (c.ended) {
            ASSERT_EQ(ended.size(), 1u);
            EXPECT_EQ(ended[0], *c.ended);
            EXPECT_EQ(endedIn, requested + static_cast<std::uint64_t>(c.framesLater));
        } else {
            EXPECT_TRUE(ended.empty());
        }
        EXPECT_FALSE(State().rewardedPlaying);
        ASSERT_FALSE(reports.empty());
        EXPECT_EQ(reports.back(), c.report);
    }
}

TEST_F(AdMediationTest, ClosingARewardedVideoForfeitsTheRewardOnce) {
    Initialize();
    IAdMediation& ads = ServiceHub::AdMediation();
    std::vector<bool> ended;
    ads.ShowRewardedVideo([&](bool earned) { ended.push_back(earned); });
    Frames(2);

    EXPECT_TRUE(ServiceHub::AdSimulation().CloseRewardedVideo());
    EXPECT_FALSE(State().rewardedPlaying);
    EXPECT_TRUE(ended.empty()) << "reported inside the player's close";
    EXPECT_FALSE(ServiceHub::AdSimulation().CloseRewardedVideo());
    Frames(1);
    EXPECT_EQ(ended, std::vector<bool>{false});

    // A second video is not cut short when the first one's end time comes.
    ASSERT_TRUE(ads.IsRewardedVideoReady());
    ads.ShowRewardedVideo([&](bool earned) { ended.push_back(earned); });
    Frames(23);  // the first video would have ended 24 frames (3 s) after it began
    EXPECT_TRUE(State().rewardedPlaying);
    EXPECT_EQ(ended, std::vector<bool>{false});
    Frames(3);
    EXPECT_EQ(ended, (std::vector<bool>{false, true}));
    EXPECT_EQ(
        std::count_if(reports.begin(), reports.end(),
                      [](const std::string& r) { return r.starts_with("ad rewarded ended"); }),
        2);
}

TEST_F(AdMediationTest, InterstitialClosesAfterItsDurationOrWhenThePlayerClosesIt) {
    struct Case {
        double duration;
        bool playerCloses;
    };
    for (const Case c : {Case{1.0, false}, Case{0.0, true}, Case{1.0, true}}) {
        SCOPED_TRACE("duration " + std::to_string(c.duration) +
                     (c.playerCloses ? ", closed by the player" : ""));
        ResetServices();
        Initialize();
        Script([&](AdScript& s) { s.interstitialDuration = c.duration; });
        IAdMediation& ads = ServiceHub::AdMediation();
        int loaded = 0;
        ads.OnInterstitialLoaded.Subscribe([&] { ++loaded; });
        std::vector<std::uint64_t> closedIn;
        const std::uint64_t requested = frame();
        ads.ShowInterstitial([&] { closedIn.push_back(frame()); });
        EXPECT_TRUE(State().interstitialShowing);
        Frames(1);
        EXPECT_EQ(loaded, 1);

        if (c.playerCloses) {
            Frames(2);
            EXPECT_TRUE(State().interstitialShowing);
            EXPECT_EQ(State().interstitialSecondsLeft.has_value(), c.duration > 0.0);
            ASSERT_TRUE(ServiceHub::AdSimulation().CloseInterstitial());
            EXPECT_FALSE(State().interstitialShowing);
            EXPECT_TRUE(closedIn.empty());
            Frames(1);
            EXPECT_EQ(closedIn, std::vector<std::uint64_t>{requested + 4});
        } else {
            ASSERT_TRUE(State().interstitialSecondsLeft.has_value());
            EXPECT_DOUBLE_EQ(*State().interstitialSecondsLeft, 1.0 - kStep);
            Frames(7);
            EXPECT_EQ(closedIn, std::vector<std::uint64_t>{requested + 8});
        }
        Frames(40);  // neither a timed close nor a second report follows
        EXPECT_EQ(closedIn.size(), 1u);
        EXPECT_FALSE(State().interstitialShowing);
        EXPECT_FALSE(ServiceHub::AdSimulation().CloseInterstitial());
    }
}

TEST_F(AdMediationTest, InterstitialThatCannotShowReportsALoadFailureAndNeverCloses) {
    Initialize();
    IAdMediation& ads = ServiceHub::AdMediation();
    std::vector<std::string> failures;
    ads.OnInterstitialLoadFailed.Subscribe([&](const std::string& m) { failures.push_back(m); });
    int closed = 0;

    Script([](AdScript& s) { s.interstitialFill = false; });
    ads.ShowInterstitial([&] { ++closed; });
    Frames(1);
    EXPECT_EQ(failures, std::vector<std::string>{"no fill"});
    EXPECT_FALSE(State().interstitialShowing);

    Script([](AdScript& s) {
        s.interstitialFill = true;
        s.interstitialDuration = 0.0;
    });
    ads.ShowInterstitial([&] { ++closed; });
    ads.ShowInterstitial([&] { ++closed; });  // one is already up
    Frames(1);
    EXPECT_EQ(failures, (std::vector<std::string>{"no fill", "already showing"}));
    ASSERT_TRUE(ServiceHub::AdSimulation().CloseInterstitial());
    Frames(20);
    EXPECT_EQ(closed, 1);  // only the one that showed
}

TEST_F(AdMediationTest, ReportsDescribeEachRequestAndResult) {
    Script([](AdScript& s) {
        s.interstitialDuration = 0.25;
        s.rewardedVideoLength = 0.25;
    });
    IAdMediation& ads = ServiceHub::AdMediation();
    ads.Init([] {});
    Frames(1);
    ads.ShowBanner(BannerPosition::Bottom, BannerType::MediumRectangle);
    Frames(1);
    ads.HideBanner();
    ads.ShowInterstitial([] {});
    Frames(3);
    ads.ShowRewardedVideo([](bool) {});
    Frames(3);
    Script([](AdScript& s) { s.rewardedOutcome = RewardedOutcome::NoneReady; });
    ads.ShowRewardedVideo([](bool) {});

    EXPECT_EQ(reports, (std::vector<std::string>{
                           "ad init requested",
                           "ad init complete",
                           "ad banner show Bottom MediumRectangle",
                           "ad banner loaded",
                           "ad banner hide",
                           "ad interstitial show",
                           "ad interstitial loaded",
                           "ad interstitial closed",
                           "ad rewarded show",
                           "ad rewarded ended earned",
                           "ad rewarded show",
                           "ad rewarded not ready",
                       }));
}

TEST_F(AdMediationTest, ScriptRefusesNegativeOrNonFiniteTimes) {
    AdSimulation& simulation = ServiceHub::AdSimulation();
    AdScript bad = simulation.script();
    bad.bannerLoadLatency = -1.0;
    const engine::Result<> negative = simulation.SetScript(bad);
    ASSERT_FALSE(negative);
    EXPECT_NE(negative.error().find("bannerLoadLatency"), std::string::npos) << negative.error();

    bad = simulation.script();
    bad.rewardedVideoLength = std::numeric_limits<double>::infinity();
    const engine::Result<> endless = simulation.SetScript(bad);
    ASSERT_FALSE(endless);
    EXPECT_NE(endless.error().find("rewardedVideoLength"), std::string::npos) << endless.error();
    EXPECT_DOUBLE_EQ(simulation.script().rewardedVideoLength, 3.0);
}

}  // namespace
}  // namespace services
