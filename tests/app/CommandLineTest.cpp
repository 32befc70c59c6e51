#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "tests/app/MiniGame.h"
#include "tests/app/TestTranscript.h"

namespace app::testing {
namespace {

TEST(CommandLineTest, VersionAndHelpPrintAndSucceed) {
    const MiniGame::Run version = MiniGame::Program({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "hollowmere " + engine::Application::version() + "\n");

    const MiniGame::Run help = MiniGame::Program({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    for (const char* option :
         {"--content", "--data-dir", "--lang", "--seed", "--headless", "--frames", "--step",
          "--script", "--autoplay", "--screenshot-dir", "prefs"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }

    const MiniGame::Run prefsHelp = MiniGame::Program({"prefs", "--help"});
    EXPECT_EQ(prefsHelp.status, 0);
    EXPECT_EQ(prefsHelp.err, "");
    EXPECT_NE(prefsHelp.out.find("Usage: hollowmere prefs"), std::string::npos) << prefsHelp.out;
}

TEST(CommandLineTest, BadArgumentsEndWithStatusTwoAndSayWhatIsWrong) {
    MiniGame game;
    const std::string content = game.root().string();
    const std::string script = game.WriteScript("ok.txt", "frames 1\n").string();
    const std::string badScript = game.WriteScript("bad.txt", "frames 1\ntap 10\n").string();
    const std::string unknownType =
        game.WriteScript("type.txt", "frames 1\ntap-object NoSuchButton\n").string();
    const std::string endlessWait = game.WriteScript("wait.txt", "wait 1e308\n").string();
    const std::string tapRightEdge = game.WriteScript("x.txt", "frames 1\ntap 1080 10\n").string();
    const std::string tapTopEdge = game.WriteScript("y.txt", "tap 10 1920\n").string();
    const struct {
        std::vector<std::string> args;
        std::string message;
        // False for what is refused once the run has begun: no pointer to the help then.
        bool refusedByTheCommandLine = true;
    } cases[] = {
        // What CLI11 itself refuses, in its words.
        {{"--frobnicate"}, "The following argument was not expected: --frobnicate"},
        {{"--headless", "--content", content, "--frames"}, "--frames: 1 required N missing"},
        {{"--headless", "--content", content, "--frames", "1", "--seed", "4294967296"},
         "Could not convert: --seed = 4294967296"},
        {{"--headless", "--content", content, "--script", script, "--autoplay", "2"},
         "--script excludes --autoplay"},
        {{"prefs", "get"}, "KEY is required"},
        // What the checks after parsing refuse.
        {{"--headless", "--content", content, "--frames", "1", "--data-dir", ""},
         "--data-dir: the folder name must not be empty"},
        {{"prefs", "list", "--data-dir", ""}, "--data-dir: the folder name must not be empty"},
        {{"--headless", "--content", content}, "--headless needs something to end the run"},
        {{"--headless", "--content", content, "--frames", "x"}, "--frames"},
        {{"--headless", "--content", content, "--frames", "-3"}, "--frames"},
        {{"--headless", "--content", content, "--frames", "1", "--step", "0"},
         "--step: the frame duration must be from 0.001 to 1 second"},
        // Values that used to be taken silently, or that made a run without end.
        {{"--headless", "--content", content, "--frames", ""},
         "--frames: the value must not be empty"},
        {{"--headless", "--content", content, "--frames", "1", "--seed", ""},
         "--seed: the value must not be empty"},
        {{"--headless", "--content", content, "--frames", "1", "--lang", ""},
         "--lang: the value must not be empty"},
        {{"--headless", "--content", content, "--frames", "99999999999999999999"},
         "--frames: \"99999999999999999999\" is not a number of frames (a whole number from 0 to "
         "9223372036854775807)"},
        {{"--headless", "--content", content, "--autoplay", "1", "--step", "1e-10"},
         "--step: the frame duration must be from 0.001 to 1 second"},
        {{"--headless", "--content", content, "--script", endlessWait},
         endlessWait + ":1: wait: 1e308 seconds is longer than a wait may be (at most 3600",
         false},
        {{"--headless", "--content", content, "--script", tapRightEdge},
         tapRightEdge + ":2: tap: x 1080 is off the screen (1080 x 1920, origin bottom-left)",
         false},
        {{"--headless", "--content", content, "--script", tapTopEdge},
         tapTopEdge + ":1: tap: y 1920 is off the screen (1080 x 1920, origin bottom-left)",
         false},
        {{"--headless", "--content", content, "--frames", "1", "--step", "nan"}, "--step"},
        {{"--headless", "--content", content, "--frames", "1", "--seed", "-1"}, "--seed"},
        {{"--headless", "--content", content, "--frames", "1", "--lang", "korean!"},
         "--lang: \"korean!\" is not a language code"},
        {{"--headless", "--content", content, "--autoplay", "0"},
         "--autoplay: the number of attempts must be 1 or more"},
        {{"--content", content, "--script", script}, "--script needs --headless"},
        {{"--content", content, "--autoplay", "3"}, "--autoplay needs --headless"},
        {{"--headless", "--content", content, "--script", content + "/none.txt"},
         "--script: " + content + "/none.txt is not a file"},
        {{"--headless", "--content", content + "/none", "--frames", "1"},
         "--content: " + content + "/none is not a folder"},
        {{"--headless", "--content", content, "--script", badScript},
         badScript + ":2: tap: missing the y of a screen point",
         false},
        {{"--headless", "--content", content, "--script", unknownType},
         unknownType + ":2: no component type is called \"NoSuchButton\"",
         false},
    };
    for (const auto& c : cases) {
        const MiniGame::Run run = MiniGame::Program(c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // One message of ours, and the way to the help.
        EXPECT_EQ(run.err.rfind("hollowmere: ", 0), 0u) << run.err;
        if (c.refusedByTheCommandLine) {
            EXPECT_NE(run.err.find("--help for more information"), std::string::npos) << run.err;
        }
        // Nothing ran: no transcript.
        EXPECT_EQ(run.out, "") << c.message;
    }
}

TEST(CommandLineTest, BadContentEndsWithStatusTwoNamingTheFile) {
    MiniGame game;
    std::filesystem::remove(game.root() / "Resources" / "스테이지 순서.json");
    const MiniGame::Run run =
        MiniGame::Program({"--headless", "--content", game.root().string(), "--frames", "5"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("bad content in " + game.root().string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("스테이지 순서"), std::string::npos) << run.err;
    EXPECT_EQ(TestTranscript(run.out).Find("quit frames"), -1);
}

TEST(CommandLineTest, OptionsReachTheRun) {
    MiniGame game;
    // The step and the seed: 4 frames of 0.1 s.
    const MiniGame::Run run =
        MiniGame::Program({"--headless", "--content", game.root().string(), "--frames", "4",
                           "--step", "0.1", "--seed", "7", "--lang", "de"});
    EXPECT_EQ(run.status, 0) << run.err;
    const TestTranscript t(run.out);
    EXPECT_EQ(t.lines().back(), "0.400 quit frames");
    // --lang de: the built-in language index of German is stored at start-up.
    EXPECT_GE(t.Find("pref localeIndex 3"), 0) << run.out;
}

}  // namespace
}  // namespace app::testing
