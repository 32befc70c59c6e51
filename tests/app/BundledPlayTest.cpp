#include <gtest/gtest.h>

#include <cstdio>

#include "tests/app/MiniGame.h"
#include "tests/app/TestTranscript.h"

namespace app::testing {
namespace {

// The bundled game, played through the program as a player or a test script would.
class BundledPlayTest : public ::testing::Test {
protected:
    static MiniGame::Run Headless(std::vector<std::string> args) {
        args.insert(args.begin(), {"--headless", "--content", HM_CONTENT_DIR, "--lang", "ko"});
        return MiniGame::Program(args);
    }
    static std::size_t Count(const TestTranscript& t, const std::string& prefix) {
        return t.Events(prefix).size();
    }

    game::testing::TestContent scratch_;
};

TEST_F(BundledPlayTest, AScriptTapsTheAnswerThenAMissThroughTheRealScreens) {
    const std::filesystem::path script = scratch_.root() / "two-stages.txt";
    // Without banner fill the centre banner popup never comes over the result banner.
    scratch_.WriteText("two-stages.txt",
                       "ads banner nofill\n"
                       "tap-object StartButton\n"
                       "expect scene StageScene\n"
                       "expect stage 0\n"
                       "frames 1\n"
                       "tap-answer           # too early: the opening talk is up\n"
                       "wait 0.5\n"
                       "expect pref LastClearedStageIndex -1\n"
                       "tap-answer\n"
                       "wait 2\n"
                       "expect pref LastClearedStageIndex 0\n"
                       "expect active ResultUI _layer true\n"
                       "wait 0.6\n"
                       "tap-field ResultUI _nextButton\n"
                       "expect active ClearUI _layer true\n"
                       "tap-field ClearUI _nextStageButton   # the whole script at once\n"
                       "wait 0.5\n"
                       "tap-field ClearUI _nextStageButton\n"
                       "expect stage 1\n"
                       "wait 0.5\n"
                       "tap 540 300\n"
                       "wait 0.5\n"
                       "tap-miss\n"
                       "wait 2\n"
                       "wait 0.6\n"
                       "tap-field ResultUI _nextButton\n"
                       "expect active FailUI _layer true\n"
                       "tap-field FailUI _retryButton\n"
                       "expect stage 1\n"
                       "expect pref LastClearedStageIndex 0\n"
                       "expect pref LastPlayedStageIndex 1\n");
    const MiniGame::Run run = Headless({"--seed", "1", "--script", script.string()});
    ASSERT_EQ(run.status, 0) << run.err << run.out;
    const TestTranscript t(run.out);
    // One clear and one fail: the early tap only closed the talk.
    EXPECT_EQ(Count(t, "sound oneshot Touch"), 2U) << run.out;
    EXPECT_EQ(Count(t, "sound oneshot Clear"), 1U);
    EXPECT_EQ(Count(t, "sound oneshot Fail"), 1U);
    EXPECT_EQ(Count(t, "scene StageScene"), 3U);
    EXPECT_EQ(t.lines().back().substr(t.lines().back().find(' ')), " quit script");
}

TEST_F(BundledPlayTest, TheAutoplayCountsItsAttemptsAndASeedAlwaysPlaysTheSameGame) {
    const MiniGame::Run first = Headless({"--seed", "5", "--autoplay", "8"});
    ASSERT_EQ(first.status, 0) << first.err;
    const TestTranscript t(first.out);
    const std::string& last = t.lines().back();
    std::size_t clears = 0;
    std::size_t fails = 0;
    ASSERT_EQ(
        std::sscanf(last.c_str(), "autoplay: 8 attempts, %zu clears, %zu fails", &clears, &fails),
        2)
        << last;
    EXPECT_EQ(last, "autoplay: 8 attempts, " + std::to_string(clears) + " clears, " +
                        std::to_string(fails) + " fails");
    EXPECT_EQ(clears + fails, 8U);
    EXPECT_EQ(t.lines()[t.lines().size() - 2].substr(t.lines()[t.lines().size() - 2].find(' ')),
              " quit autoplay");
    // Every judged tap plays the touch effect; a miss plays the fail sound; a clear sound comes
    // for every found answer and for every rewarded clear.
    EXPECT_EQ(Count(t, "sound oneshot Fail"), fails);
    EXPECT_EQ(Count(t, "sound oneshot Clear"), clears + Count(t, "ad rewarded ended earned"));
    EXPECT_GE(Count(t, "sound oneshot Touch"), 8U);

    const MiniGame::Run again = Headless({"--seed", "5", "--autoplay", "8"});
    EXPECT_EQ(again.out, first.out);
    const MiniGame::Run other = Headless({"--seed", "6", "--autoplay", "8"});
    EXPECT_EQ(other.status, 0) << other.err;
    EXPECT_NE(other.out, first.out);
}

TEST_F(BundledPlayTest, OverManySeedsTheAutoplayTakesBothWaysOutOfTheFailScreen) {
    std::size_t rewarded = 0;
    std::size_t retries = 0;
    for (const char* seed : {"1", "2", "3", "4"}) {
        const MiniGame::Run run = Headless({"--seed", seed, "--autoplay", "6"});
        ASSERT_EQ(run.status, 0) << "seed " << seed << ": " << run.err;
        const TestTranscript t(run.out);
        rewarded += Count(t, "ad rewarded ended earned");
        // A retry opens the same stage again: two stage starts in a row with one index.
        const std::vector<std::string> played = t.Events("pref LastPlayedStageIndex");
        for (std::size_t i = 1; i < played.size(); ++i) {
            retries += played[i] == played[i - 1] ? 1U : 0U;
        }
    }
    EXPECT_GT(rewarded, 0U);
    EXPECT_GT(retries, 0U);
}

TEST_F(BundledPlayTest, AdsCommandsDecideWhatTheRewardedVideoOfTheFailScreenDoes) {
    const std::string toFailScreen =
        "ads banner nofill\n"
        "tap-object StartButton\n"
        "wait 0.5\n"
        "tap 540 300\n"
        "wait 0.5\n"
        "tap-miss\n"
        "wait 2.6\n"
        "tap-field ResultUI _nextButton\n"
        "expect active FailUI _layer true\n";
    const std::string askForTheVideo =
        "tap-field FailUI _adQuestionButton\n"
        "tap-field FailUI _viewAdQuestionYesButton\n"
        "wait 5\n";
    const struct {
        const char* ads;
        const char* outcome;
        bool cleared;
    } cases[] = {
        {"", "ad rewarded ended earned", true},
        {"ads reward closed\n", "ad rewarded ended closed", false},
        {"ads ready off\n", "ad rewarded not ready", false},
        {"ads reward none\n", "ad rewarded not ready", false},
        {"ads reward closed\nads ready off\nads ready on\n", "ad rewarded ended closed", false},
        {"ads ready off\nads reward earned\n", "ad rewarded ended earned", true},
    };
    for (const auto& c : cases) {
        std::string text = toFailScreen;
        text += c.ads;
        text += askForTheVideo;
        text += c.cleared ? "expect active ClearUI _layer true\n"
                          : "expect active FailUI _layer true\n";
        scratch_.WriteText("reward.txt", text);
        const MiniGame::Run run =
            Headless({"--seed", "1", "--script", (scratch_.root() / "reward.txt").string()});
        EXPECT_EQ(run.status, 0) << c.ads << run.err;
        const TestTranscript t(run.out);
        EXPECT_EQ(Count(t, "ad rewarded ended") + Count(t, "ad rewarded not ready"), 1U)
            << c.ads << run.out;
        EXPECT_EQ(Count(t, c.outcome), 1U) << c.ads;
    }
}

TEST_F(BundledPlayTest, TheAutoplayStopsWithAMessageOnScreensItCannotPlay) {
    MiniGame game;  // its menu has no StartButton
    const MiniGame::Run run =
        MiniGame::Program({"--headless", "--content", game.root().string(), "--autoplay", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err,
              "hollowmere: autoplay: the screen MenuScene has neither a StartButton nor a "
              "PictureUI\n");

    const MiniGame::Run answer = game.Script("tap-answer\n");
    EXPECT_EQ(answer.status, 3);
    EXPECT_NE(answer.err.find("tap-answer: the screen MenuScene has no PictureUI"),
              std::string::npos)
        << answer.err;
    // On the stage screen before it has started, the picture has no stage on it yet.
    const MiniGame::Run early = Headless(
        {"--script", game.WriteScript("early.txt", "tap-object StartButton\ntap-miss\n").string()});
    EXPECT_EQ(early.status, 3);
    EXPECT_NE(early.err.find("early.txt:2: tap-miss: the stage picture is not shown yet"),
              std::string::npos)
        << early.err;
    EXPECT_EQ(TestTranscript(early.out).Events("log error").size(), 0U) << early.out;
}

}  // namespace
}  // namespace app::testing
