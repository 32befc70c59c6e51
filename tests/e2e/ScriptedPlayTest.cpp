#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/Texture2D.h"
#include "tests/support/ProgramRun.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::testing::ProgramCall;
using engine::testing::ProgramExit;
using engine::testing::RunProgram;
using engine::testing::TempDir;

// The installed program as a player or a support script runs it: a child process whose
// standard output is the transcript.
ProgramCall GameCall(std::vector<std::string> args) {
    ProgramCall call;
    call.program = HM_PROGRAM;
    call.args = std::move(args);
    return call;
}

// A transcript as its events: each line without the game time in front.
class Events {
public:
    explicit Events(const std::string& out) {
        std::istringstream lines(out);
        std::string line;
        while (std::getline(lines, line)) {
            const std::size_t space = line.find(' ');
            events_.push_back(space == std::string::npos ? line : line.substr(space + 1));
        }
    }
    const std::vector<std::string>& all() const { return events_; }
    // The index of the first event from `from` on that is exactly `event`, or -1.
    int Find(const std::string& event, int from = 0) const {
        for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < events_.size(); ++i) {
            if (events_[i] == event) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(events_.begin(), events_.end(), event));
    }
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& e : events_) {
            if (e.rfind(prefix, 0) == 0) {
                found.push_back(e);
            }
        }
        return found;
    }

private:
    std::vector<std::string> events_;
};

// Plays the scripts of tests/e2e/scripts with the real program on the bundled content, each in
// a data folder of its own; the scripts' expect lines check the screens as they go.
class ScriptedPlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
#ifdef HM_HAVE_SDL
        // The pictures stay in the build folder's screenshots/ for people to look at.
        shots_ = fs::path(HM_SCREENSHOT_DIR) / "scripted" / test;
#else
        shots_ = root_ / "shots";
#endif
        fs::remove_all(shots_);
        fs::create_directories(data());
        fs::create_directories(shots_);
    }

    fs::path data() const {
        return root_ / "data";
    }
    const fs::path& shots() const {
        return shots_;
    }

    // Plays one script headless and checks what every scripted run must show: exit status 0
    // with nothing on standard error, no error logged, and the end of the run in the last line.
    Events Play(const std::string& script, const std::string& language = "en",
                const std::string& end = "quit script") {
        const ProgramExit run = RunProgram(GameCall(
            {"--headless", "--script", (fs::path(HM_E2E_SCRIPT_DIR) / script).string(), "--lang",
             language, "--data-dir", data().string(), "--screenshot-dir", shots().string()}));
        EXPECT_EQ(run.status, 0) << script << ": " << run.Describe();
        EXPECT_EQ(run.err, "") << script;
        Events events(run.out);
        EXPECT_EQ(events.Starting("log error"), std::vector<std::string>{}) << run.out;
        EXPECT_FALSE(events.all().empty()) << script;
        if (!events.all().empty()) {
            EXPECT_EQ(events.all().back(), end) << run.out;
        }
        return events;
    }
    // Stores a pref in the run's data folder before the run, as support would.
    void StorePref(const std::string& key, const std::string& value) {
        const ProgramExit run =
            RunProgram(GameCall({"prefs", "set", key, value, "--data-dir", data().string()}));
        ASSERT_EQ(run.status, 0) << run.Describe();
    }
    // What the prefs store of the run's data folder holds for `key`, as the support command
    // prints it.
    std::string StoredPref(const std::string& key) {
        const ProgramExit run =
            RunProgram(GameCall({"prefs", "get", key, "--data-dir", data().string()}));
        EXPECT_EQ(run.status, 0) << run.Describe();
        return run.out;
    }

    TempDir root_{"scripted"};
    fs::path shots_;
};

TEST_F(ScriptedPlayTest, TheRecordScreenAfterTwoClearsReplaysAClearedStageWithoutLosingProgress) {
    const Events events = Play("record-replay.hms");
    // Each stage's progress is written once: the replay of stage 0 writes none.
    EXPECT_EQ(events.Count("pref LastClearedStageIndex 0"), 1);
    EXPECT_EQ(events.Count("pref LastClearedStageIndex 1"), 1);
    const int record = events.Find("scene RecordScene");
    ASSERT_GE(record, 0);
    EXPECT_EQ(events.Find("pref LastClearedStageIndex 0", record), -1);
    const int replay = events.Find("scene StageScene", record);
    ASSERT_GT(replay, record);
    // The locked button is not pressed at all: the one click is the replay's.
    int clicks = 0;
    for (int i = record; i < replay; ++i) {
        clicks += events.all()[static_cast<std::size_t>(i)] ==
                          "sound oneshot ButtonClick source=SoundManager"
                      ? 1
                      : 0;
    }
    EXPECT_EQ(clicks, 1);
    EXPECT_GT(events.Find("pref LastPlayedStageIndex 0", replay), replay);
    // And the store on disk holds it for the next launch.
    EXPECT_EQ(StoredPref("LastClearedStageIndex"), "1\n");
}

TEST_F(ScriptedPlayTest, TheBackKeyLeadsEachScreenToTheMenuAndTheMenuQuits) {
    const Events events = Play("back-key.hms", "en", "quit game");
    EXPECT_EQ(events.Starting("scene "),
              (std::vector<std::string>{"scene MenuScene", "scene RecordScene", "scene MenuScene",
                                        "scene StageScene", "scene MenuScene", "scene StageScene",
                                        "scene MenuScene"}));
}

// Ads on: a banner up over the stage's screen (the fail screen's own, or the one the result
// banner of a clear asks for) is taken down when the back key leaves for the menu, so the stage
// played next opens without it: stage 8's answer lies wholly where the banner was, and its tap
// wins the stage.
TEST_F(ScriptedPlayTest, AfterTheBackKeyFromAFailOrAClearNoBannerCoversTheNextStage) {
    struct Case {
        const char* script;
        const char* bannerShot;  // with the banner up, before the back key
        const char* stageShot;   // the stage screen started after it
    };
    const Case cases[] = {
        {"fail-back-key-with-ads.hms", "fail-screen-with-banner", "stage-after-fail-back-key"},
        {"result-back-key-with-ads.hms", "result-with-banner", "stage-after-result-back-key"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        fs::remove_all(data());
        fs::create_directories(data());
        StorePref("IsFirstPlay", "1");
        StorePref("LastClearedStageIndex", "6");
        StorePref("LastPlayedStageIndex", "7");
        const Events events = Play(c.script);
        // The bottom banner was up when the back key left the stage screen, and went with it.
        const int shown = events.Find("ad banner show Bottom MediumRectangle");
        ASSERT_GE(shown, 0) << "the seed's first result asks for the bottom banner";
        const int loaded = events.Find("ad banner loaded", shown);
        const int menu = events.Find("scene MenuScene", loaded);
        ASSERT_GT(loaded, shown);
        ASSERT_GT(menu, loaded);
        EXPECT_EQ(events.all()[static_cast<std::size_t>(menu - 1)], "ad banner hide");
        const int stage = events.Find("scene StageScene", menu);
        ASSERT_GT(stage, menu);
        // Nothing asks for it again before the next stage's tap has been judged.
        const int judged = events.Find("sound oneshot Clear source=SoundManager", stage);
        ASSERT_GT(judged, stage) << "the tap on the answer won the stage";
        for (int i = menu; i < judged; ++i) {
            EXPECT_NE(events.all()[static_cast<std::size_t>(i)].rfind("ad banner show", 0), 0U)
                << events.all()[static_cast<std::size_t>(i)];
        }
        EXPECT_EQ(events.Count("log info The player tapped an ad"), 0);
        EXPECT_EQ(StoredPref("LastClearedStageIndex"), "7\n");
#ifdef HM_HAVE_SDL
        // The placeholder's frame at its left edge, half-way up: drawn before, gone after.
        const auto before = engine::testing::Loaded(
            engine::Texture2D::FromPngFile(shots() / (std::string(c.bannerShot) + ".png")));
        ASSERT_NE(before, nullptr);
        const auto after = engine::testing::Loaded(
            engine::Texture2D::FromPngFile(shots() / (std::string(c.stageShot) + ".png")));
        ASSERT_NE(after, nullptr);
        const engine::Color frame = before->GetPixel(92, 375);
        EXPECT_GT(frame.r, 0.7f) << "the banner's light frame";
        EXPECT_LT(after->GetPixel(92, 375).r, 0.5f) << "no banner over the picture";
#endif
    }
}

#ifdef HM_HAVE_SDL
// Pixels of the two screenshots that differ inside the square of `half` pixels around a point.
int DifferingPixels(const engine::Texture2D& a, const engine::Texture2D& b, int cx, int cy,
                    int half) {
    int differing = 0;
    for (int y = cy - half; y < cy + half; ++y) {
        for (int x = cx - half; x < cx + half; ++x) {
            differing += a.GetPixel(x, y) == b.GetPixel(x, y) ? 0 : 1;
        }
    }
    return differing;
}
#endif

TEST_F(ScriptedPlayTest, MuteSetOnTheMenuSilencesTheStageAndShowsOnTheNextMenu) {
    const Events events = Play("mute-across-screens.hms");
    const int on = events.Find("sound mute on source=SoundManager");
    const int off = events.Find("sound mute off source=SoundManager");
    ASSERT_GE(on, 0);
    ASSERT_GT(off, on);
    const int music = events.Find("sound music AmbientLoop loop source=SoundManager");
    EXPECT_GE(music, 0);
    EXPECT_LT(music, on) << "the music plays aloud before the mute";
    const int stage = events.Find("scene StageScene", on);
    ASSERT_GT(stage, on);
    ASSERT_LT(stage, off);
    // Every sound between the two is marked muted, the stage's own among them.
    int sounds = 0;
    for (int i = on + 1; i < off; ++i) {
        const std::string& e = events.all()[static_cast<std::size_t>(i)];
        if (e.rfind("sound oneshot ", 0) == 0 || e.rfind("sound music ", 0) == 0) {
            ++sounds;
            EXPECT_NE(e.find(" muted "), std::string::npos) << e;
        }
    }
    EXPECT_GE(sounds, 6);
    EXPECT_GT(events.Find("sound oneshot Touch muted source=SoundManager", stage), stage);
    EXPECT_GT(events.Find("sound oneshot Clear muted source=SoundManager", stage), stage);
    // The sound comes back on the later menu.
    EXPECT_GT(events.Find("sound oneshot ButtonClick source=SoundManager", off), off);
    for (std::size_t i = static_cast<std::size_t>(off); i < events.all().size(); ++i) {
        EXPECT_EQ(events.all()[i].find(" muted "), std::string::npos) << events.all()[i];
    }

#ifdef HM_HAVE_SDL
    // The mute button of the later menu looks as it did right after the mute, not as before.
    const auto before =
        engine::testing::Loaded(engine::Texture2D::FromPngFile(shots() / "mute-off.png"));
    ASSERT_NE(before, nullptr);
    const auto muted =
        engine::testing::Loaded(engine::Texture2D::FromPngFile(shots() / "mute-on.png"));
    ASSERT_NE(muted, nullptr);
    const auto later =
        engine::testing::Loaded(engine::Texture2D::FromPngFile(shots() / "mute-later.png"));
    ASSERT_NE(later, nullptr);
    // The button: 128 pixels square, 130 right of and 250 above the centre of the screen, in
    // the settings panel of the menu layout.
    constexpr int kMuteX = 540 + 130;
    constexpr int kMuteY = 960 + 250;
    EXPECT_GT(DifferingPixels(*before, *muted, kMuteX, kMuteY, 64), 200)
        << "the muted sprite differs from the sound-on one";
    EXPECT_EQ(DifferingPixels(*muted, *later, kMuteX, kMuteY, 64), 0);
#endif
}

TEST_F(ScriptedPlayTest, TheLanguageButtonChangesTheLabelsOfTheNextScreens) {
    const Events events = Play("language-button.hms", "ko");
    const int english = events.Find("pref localeIndex 1");
    ASSERT_GE(english, 0);
    const int japanese = events.Find("pref localeIndex 2", english);
    ASSERT_GT(japanese, english);
    EXPECT_GT(events.Find("scene RecordScene", japanese), japanese);
    EXPECT_EQ(StoredPref("localeIndex"), "2\n");
}

TEST_F(ScriptedPlayTest, ALostConnectionShowsTheErrorLayerOverTheMenuAndTheStage) {
    const Events events = Play("connection-loss.hms");
    EXPECT_EQ(events.Count("scene StageScene"), 1) << "the tap under the layer started nothing";
#ifdef HM_HAVE_SDL
    EXPECT_TRUE(fs::is_regular_file(shots() / "connection-lost-on-stage.png"));
#endif
}

TEST_F(ScriptedPlayTest, ARewardedVideoClosedEarlyOrNotReadyLeavesTheStageFailed) {
    const Events events = Play("rewarded-video-not-earned.hms");
    const int closed = events.Find("ad rewarded ended closed");
    ASSERT_GE(closed, 0);
    const int none = events.Find("ad rewarded not ready", closed);
    ASSERT_GT(none, closed);
    const int earned = events.Find("ad rewarded ended earned", none);
    ASSERT_GT(earned, none);
    // The only clear is the one the watched video earned.
    EXPECT_EQ(events.Starting("pref LastClearedStageIndex"),
              (std::vector<std::string>{"pref LastClearedStageIndex -1",
                                        "pref LastClearedStageIndex 0"}));
    EXPECT_GT(events.Find("pref LastClearedStageIndex 0"), earned);
}

// The back key goes to the interstitial in front of the game and closes it; the fail screen under
// it stays, and only the next back key leaves for the menu.
TEST_F(ScriptedPlayTest, TheBackKeyClosesAnInterstitialInsteadOfLeavingTheScreenUnderIt) {
    StorePref("IsFirstPlay", "1");
    StorePref("adCount", "4");
    const Events events = Play("interstitial-back-key.hms");
    const int shown = events.Find("ad interstitial show");
    ASSERT_GE(shown, 0);
    const int closed = events.Find("ad interstitial closed", shown);
    ASSERT_GT(closed, shown);
    const int menu = events.Find("scene MenuScene", shown);
    EXPECT_GT(menu, closed) << "the first back key left the stage screen under the ad";
    EXPECT_EQ(events.Count("log info The player tapped an ad"), 0);
}

// The desktop window, on a virtual display: the game runs its frames and saves its last one.
TEST_F(ScriptedPlayTest, TheWindowOpensUnderXvfbRunsSixtyFramesAndSavesAScreenshot) {
#ifndef HM_HAVE_SDL
    GTEST_SKIP() << "this build has no window";
#else
    if (std::system("command -v Xvfb >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "Xvfb is not on PATH (scripts/bootstrap installs it)";
    }
    // The window must use the virtual display, whatever driver the environment names. In a
    // sanitizer build the leak check is off for this run only: the display's system libraries
    // (D-Bus, the GL driver that SDL loads and unloads) leave allocations that are not the
    // game's, and the headless runs above check the game's own code for leaks.
    ProgramCall window = GameCall(
        {"--frames", "60", "--data-dir", data().string(), "--screenshot-dir", shots().string()});
    window.launcher = {HM_WITH_DISPLAY};
    window.env = {engine::testing::AppendedEnv("ASAN_OPTIONS", "detect_leaks=0"),
                  {"SDL_VIDEODRIVER", std::nullopt}};
    const ProgramExit run = RunProgram(window);
    // with-display's status when the display itself could not start: said apart from the game's.
    constexpr int kDisplaySetupError = 125;
    ASSERT_NE(run.status, kDisplaySetupError) << "setup error, not the game's: " << run.err;
    ASSERT_EQ(run.status, 0) << run.Describe();

    std::vector<fs::path> pictures;
    for (const auto& entry : fs::directory_iterator(shots())) {
        if (entry.path().extension() == ".png") {
            pictures.push_back(entry.path());
        }
    }
    ASSERT_EQ(pictures.size(), 1U) << run.err;
    const auto shot = engine::testing::Loaded(engine::Texture2D::FromPngFile(pictures[0]));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width() * 16, shot->height() * 9) << "a portrait 9:16 window";
    // The menu was drawn: the picture is not one flat colour.
    const engine::Color corner = shot->GetPixel(0, 0);
    int differing = 0;
    for (int y = 0; y < shot->height(); y += 8) {
        for (int x = 0; x < shot->width(); x += 8) {
            differing += shot->GetPixel(x, y) == corner ? 0 : 1;
        }
    }
    EXPECT_GT(differing, shot->width() * shot->height() / 64 / 4);
    // The launch ran the game itself: its first start is stored in the window's data folder.
    EXPECT_EQ(StoredPref("IsFirstPlay"), "1\n");
#endif
}

// Without a display the window does not open at all, even though SDL could draw into memory:
// the run fails with the hint at once, and a --frames run saves no picture of a game nobody saw.
TEST_F(ScriptedPlayTest, WithoutADisplayTheWindowedRunFailsWithTheHint) {
#ifndef HM_HAVE_SDL
    GTEST_SKIP() << "this build has no window";
#else
    const std::vector<std::vector<std::string> > extraArgs = {{"--frames", "5"}, {}};
    int runIndex = 0;
    for (const std::vector<std::string>& extra : extraArgs) {
        SCOPED_TRACE(extra.empty() ? "no frame limit" : "--frames 5");
        const fs::path shotsDir = shots() / std::to_string(runIndex++);
        fs::create_directories(shotsDir);
        std::vector<std::string> args = {"--data-dir", data().string(), "--screenshot-dir",
                                         shotsDir.string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // A window that ran unseen would be stopped by the time limit.
        ProgramCall call = GameCall(args);
        call.env = {{"DISPLAY", std::nullopt},
                    {"WAYLAND_DISPLAY", std::nullopt},
                    {"SDL_VIDEODRIVER", std::nullopt}};
        call.timeLimit = std::chrono::seconds(30);
        const ProgramExit run = RunProgram(call);
        EXPECT_EQ(run.status, 1) << run.Describe();
        EXPECT_NE(run.err.find("No display for the game window"), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("run headless (--headless --autoplay 12) or under xvfb-run"),
                  std::string::npos)
            << run.err;
        EXPECT_TRUE(fs::is_empty(shotsDir)) << "a picture was saved";
    }
#endif
}

}  // namespace
}  // namespace game
