#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <csignal>

#include "app/ScreenshotWriter.h"
#include "engine/assets/Texture2D.h"
#include "tests/app/MiniGame.h"
#include "tests/app/TestTranscript.h"
#include "tests/support/ChildProcess.h"
#include "tests/support/Results.h"
#include "tests/support/TempDir.h"

namespace app::testing {
namespace {

TEST(HeadlessRunTest, AScriptedRunRecordsScreensPrefsSoundsAndServicesInOrder) {
    MiniGame game;
    const MiniGame::Run run = game.Script(
        "expect scene MenuScene\n"
        "expect pref LastClearedStageIndex -1\n"
        "expect text UITextLocalizer _targetText 시작\n"
        "wait 0.5\n"
        "tap 540 1060  # the Play link\n"
        "expect scene StageScene\n"
        "tap-object ScreenLink\n"
        "expect scene MenuScene\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const TestTranscript t(run.out);

    // The first screen is built before the first frame, and its title creates the game manager,
    // whose first launch stores the progress.
    EXPECT_EQ(t.lines().at(0).rfind("0.000 ", 0), 0U) << run.out;
    const int menu = t.Find("scene MenuScene");
    ASSERT_GE(menu, 0) << run.out;
    EXPECT_EQ(t.TimeOf(menu), "0.000");
    EXPECT_GE(t.Find("pref LastClearedStageIndex -1"), 0) << run.out;
    EXPECT_GE(t.Find("pref IsFirstPlay 1"), 0) << run.out;
    EXPECT_LT(t.Find("pref LastClearedStageIndex -1"), menu) << run.out;

    // The bottom banner of the menu goes through the simulated ad layer.
    EXPECT_GE(t.Find("ad banner show Bottom MediumRectangle"), 0) << run.out;
    EXPECT_GE(t.Find("ad banner loaded"), 0) << run.out;

    // wait 0.5 is 30 frames; the press comes in frame 31, the release and click in frame 32,
    // whose end builds the stage screen.
    const int click = t.Find("sound oneshot Click source=Play");
    ASSERT_GE(click, 0) << run.out;
    EXPECT_EQ(t.TimeOf(click), "0.533");
    const int stage = t.Find("scene StageScene", click);
    ASSERT_GT(stage, click) << run.out;
    EXPECT_EQ(t.TimeOf(stage), "0.533");
    const int back = t.Find("scene MenuScene", stage);
    ASSERT_GT(back, stage) << run.out;
    EXPECT_EQ(t.TimeOf(back), "0.567");
    EXPECT_EQ(t.lines().back(), "0.567 quit script");
}

// Taps land as in the window: the menu's bottom banner (the lowest 750 pixels, 900 wide) takes a
// tap on it and the transcript says so; the game under it sees nothing.
TEST(HeadlessRunTest, ATapOnTheAdPlaceholderGoesToTheAdAndNotToTheGameUnderIt) {
    MiniGame game;
    const MiniGame::Run run = game.Script(
        "wait 0.5\n"
        "tap 540 360   # the Leave link, under the banner\n"
        "expect scene MenuScene\n"
        "frames 1\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const TestTranscript t(run.out);
    const int loaded = t.Find("ad banner loaded");
    ASSERT_GE(loaded, 0) << run.out;
    const int tapped = t.Find("log info The player tapped an ad", loaded);
    EXPECT_GT(tapped, loaded) << run.out;
    EXPECT_EQ(t.lines().back().substr(6), "quit script") << "the Leave link did not quit";
}

TEST(HeadlessRunTest, AFailedExpectationEndsTheRunWithStatusThreeNamingTheLineAndWhatWasSeen) {
    MiniGame game;
    const struct {
        const char* script;
        const char* message;
    } cases[] = {
        {"frames 2\nexpect scene StageScene\nframes 5\n",
         "play.txt:2: expect scene StageScene: the screen is MenuScene"},
        {"expect pref LastClearedStageIndex 4\n",
         "play.txt:1: expect pref LastClearedStageIndex 4: LastClearedStageIndex is \"-1\" (int)"},
        {"expect pref adCount absent\nexpect pref Missing 0\n",
         "play.txt:2: expect pref Missing 0: Missing is absent"},
        {"expect active NetworkErrorUI _layer true\n",
         "play.txt:1: expect active NetworkErrorUI _layer true: the object \"Layer\" is inactive"},
        {"expect text UITextLocalizer _targetText Start\n",
         "play.txt:1: expect text UITextLocalizer _targetText Start: the text is \"시작\""},
        {"expect text ScreenLink _button Play\n",
         "play.txt:1: expect text ScreenLink _button Play: the object \"Play\" shows no text"},
        {"expect stage 2\n", "play.txt:1: expect stage 2: the selected stage is 0"},
        {"tap-object ScreenLink 2\n",
         "play.txt:1: tap-object ScreenLink 2: the screen MenuScene has 2 ScreenLinks (indices "
         "from 0)"},
        {"tap-object LocalizationButton\n",
         "play.txt:1: tap-object LocalizationButton: the screen MenuScene has no "
         "LocalizationButton"},
        {"tap-field CentorBannerUI _closeButton\n",
         "play.txt:1: tap-field CentorBannerUI _closeButton: the screen MenuScene has no "
         "CentorBannerUI"},
    };
    for (const auto& c : cases) {
        const MiniGame::Run run = game.Script(c.script);
        EXPECT_EQ(run.status, 3) << c.script;
        EXPECT_EQ(run.err, "hollowmere: " + game.root().string() + "/" + c.message + "\n")
            << c.script;
        // The run stops there: nothing after the failing line runs and no quit line is written.
        const TestTranscript t(run.out);
        EXPECT_EQ(t.Find("quit script"), -1) << run.out;
    }
}

TEST(HeadlessRunTest, TheFrameLimitEndsAScriptAndAPlainRun) {
    MiniGame game;
    const MiniGame::Run scripted =
        game.Script("wait 10\nexpect scene StageScene\n", {"--frames", "30"});
    EXPECT_EQ(scripted.status, 0) << scripted.err;
    EXPECT_EQ(TestTranscript(scripted.out).lines().back(), "0.500 quit frames");

    const MiniGame::Run plain = MiniGame::Program(
        {"--headless", "--content", game.root().string(), "--frames", "12", "--step", "0.25"});
    EXPECT_EQ(plain.status, 0) << plain.err;
    const TestTranscript t(plain.out);
    EXPECT_EQ(t.lines().back(), "3.000 quit frames");
    EXPECT_GE(t.Find("scene MenuScene"), 0);
}

TEST(HeadlessRunTest, WhenTheGameQuitsTheScriptStopsAtItsNextFrameButStillChecks) {
    MiniGame game;
    // The Leave link quits in frame 2; the expectation after it still runs, the wait does not.
    const MiniGame::Run quits = game.Script(
        "tap-object ScreenLink 1\nexpect scene MenuScene\nwait 5\nexpect scene StageScene\n");
    EXPECT_EQ(quits.status, 0) << quits.err;
    EXPECT_EQ(TestTranscript(quits.out).lines().back(), "0.033 quit game");

    const MiniGame::Run checks = game.Script("tap-object ScreenLink 1\nexpect scene StageScene\n");
    EXPECT_EQ(checks.status, 3);
    EXPECT_EQ(checks.err, "hollowmere: " + game.root().string() +
                              "/play.txt:2: expect scene StageScene: the screen is MenuScene\n");
}

TEST(HeadlessRunTest, NetAndAdsCommandsChangeTheServicesFromTheNextFrame) {
    MiniGame game;
    const MiniGame::Run run = game.Script(
        "net offline\n"
        "frames 1\n"
        "expect active NetworkErrorUI _layer true\n"
        "net online\n"
        "ads banner nofill\n"
        "tap-object ScreenLink 0\n"
        "tap-object ScreenLink 0\n"
        "frames 2\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const TestTranscript t(run.out);
    // The menu's first banner loads; the one of the second menu gets no ad.
    const int nofill = t.Find("ad banner load failed no fill");
    ASSERT_GE(nofill, 0) << run.out;
    EXPECT_GT(nofill, t.Find("ad banner loaded"));
}

TEST(HeadlessRunTest, AScreenshotIsWrittenWithoutAWindowOrLoggedAsMissing) {
    MiniGame game;
    const std::filesystem::path shots = game.root() / "shots";
    const MiniGame::Run run =
        game.Script("frames 2\nscreenshot menu\nframes 1\n", {"--screenshot-dir", shots.string()});
    ASSERT_EQ(run.status, 0) << run.err;
    const TestTranscript t(run.out);
    const std::filesystem::path file = shots / "menu.png";
    if (ScreenshotWriter::Available()) {
        EXPECT_GE(t.Find("log info Screenshot saved to " + file.string()), 0) << run.out;
        const auto picture = engine::testing::Loaded(engine::Texture2D::FromPngFile(file));
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width(), 1080);
        EXPECT_EQ(picture->height(), 1920);
        // The Play link's white image is drawn over the dark background.
        EXPECT_NE(picture->GetPixel(static_cast<int>(MiniGame::kPlayX),
                                    static_cast<int>(MiniGame::kPlayY)),
                  picture->GetPixel(5, 5));
    } else {
        EXPECT_GE(t.Find("log warning screenshots need the SDL build: " + file.string() +
                         " was not written"),
                  0)
            << run.out;
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // Either way the run goes on after it.
    EXPECT_EQ(t.lines().back(), "0.050 quit script");
}

// A screenshot that cannot be written fails the run with status 1 and leaves an earlier
// picture of the same name as it was, with nothing half-written beside it.
TEST(HeadlessRunTest, AScreenshotThatCannotBeWrittenFailsTheRunAndKeepsTheOldPicture) {
    if (!ScreenshotWriter::Available()) {
        GTEST_SKIP() << "this build draws no screenshots";
    }
    const struct {
        const char* what;
        bool fileWhereTheFolderGoes;
        rlim_t fileSizeLimit;  // 0: none
    } cases[] = {
        {"a file where the folder goes", true, 0},
        {"a disk that takes only a few bytes more", false, 4096},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        MiniGame game;
        const std::filesystem::path shots = game.root() / "shots";
        if (c.fileWhereTheFolderGoes) {
            engine::testing::TempDir::WriteFile(shots, "not a folder");
        } else {
            engine::testing::TempDir::WriteFile(shots / "menu.png", "the earlier picture");
        }
        const engine::testing::ChildResult child = engine::testing::RunInChild([&] {
            if (c.fileSizeLimit != 0) {
                std::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG
                const rlimit limit{c.fileSizeLimit, c.fileSizeLimit};
                ::setrlimit(RLIMIT_FSIZE, &limit);
            }
            const MiniGame::Run run = game.Script("frames 2\nscreenshot menu\nframes 1\n",
                                                  {"--screenshot-dir", shots.string()});
            return std::to_string(run.status) + "\n" + run.err;
        });
        ASSERT_TRUE(child.exited) << child.Describe();
        const std::string file = (shots / "menu.png").string();
        EXPECT_TRUE(child.output.starts_with("1\n")) << child.output;
        // The message names the screenshot's file.
        EXPECT_NE(child.output.find("Screenshot "), std::string::npos) << child.output;
        EXPECT_NE(child.output.find(file), std::string::npos) << child.output;
        if (c.fileWhereTheFolderGoes) {
            EXPECT_EQ(engine::testing::TempDir::ReadFile(shots), "not a folder");
        } else {
            EXPECT_EQ(engine::testing::TempDir::ReadFile(shots / "menu.png"),
                      "the earlier picture");
            std::vector<std::string> names;
            for (const auto& entry : std::filesystem::directory_iterator(shots)) {
                names.push_back(entry.path().filename().string());
            }
            EXPECT_EQ(names, std::vector<std::string>{"menu.png"});
        }
    }
}

TEST(HeadlessRunTest, ARunWithADataFolderKeepsWhatThePrefsCommandStored) {
    MiniGame game;
    const std::string data = game.dataDir().string();
    ASSERT_EQ(MiniGame::Program({"prefs", "set", "IsFirstPlay", "1", "--data-dir", data}).status,
              0);
    ASSERT_EQ(MiniGame::Program({"prefs", "set", "LastClearedStageIndex", "5", "--data-dir", data})
                  .status,
              0);
    const MiniGame::Run run = game.Script("expect pref LastClearedStageIndex 5\nframes 1\n");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(TestTranscript(run.out).Find("pref LastClearedStageIndex -1"), -1) << run.out;

    // Without --data-dir a headless run keeps its prefs in memory and starts afresh.
    const MiniGame::Run fresh = MiniGame::Program(
        {"--headless", "--content", game.root().string(), "--script",
         game.WriteScript("fresh.txt", "expect pref LastClearedStageIndex -1\n").string()});
    EXPECT_EQ(fresh.status, 0) << fresh.err;
    const MiniGame::Run list = MiniGame::Program({"prefs", "list", "--data-dir", data});
    EXPECT_NE(list.out.find("LastClearedStageIndex int 5\n"), std::string::npos) << list.out;
}

TEST(HeadlessRunTest, AWriteThatIsNotStoredIsMarkedAndExpectPrefComparesTheStoredValue) {
    MiniGame game;
    const std::string data = game.dataDir().string();
    ASSERT_EQ(game.Script("frames 2\n").status, 0);  // a first launch makes the store
    const std::vector<std::string> inEnglish = {
        "--headless",
        "--content",
        game.root().string(),
        "--data-dir",
        data,
        "--lang",
        "en",
        "--script",
        game.WriteScript("english.txt", "frames 2\nexpect pref localeIndex 1\n").string()};

    sqlite3* other = nullptr;  // another program holds the store's write lock
    ASSERT_EQ(sqlite3_open((game.dataDir() / "prefs.sqlite3").c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    const MiniGame::Run locked = MiniGame::Program(inEnglish);
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(locked.status, 3) << locked.err;
    EXPECT_NE(TestTranscript(locked.out).Find("pref localeIndex 1 (not stored)"), -1) << locked.out;
    EXPECT_NE(locked.err.find("expect pref localeIndex 1: localeIndex is \"0\" (int) in the "
                              "store; this run holds \"1\" (int), not stored"),
              std::string::npos)
        << locked.err;

    // The same run on a free store: stored, unmarked, and what the expectation reads.
    const MiniGame::Run free = MiniGame::Program(inEnglish);
    EXPECT_EQ(free.status, 0) << free.err;
    EXPECT_NE(TestTranscript(free.out).Find("pref localeIndex 1"), -1) << free.out;
    EXPECT_EQ(free.out.find("(not stored)"), std::string::npos) << free.out;
}

}  // namespace
}  // namespace app::testing
