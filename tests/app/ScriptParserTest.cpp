#include <gtest/gtest.h>

#include <string>

#include "app/ScriptParser.h"

namespace app {
namespace {

using K = ScriptCommandKind;

TEST(ScriptParserTest, ReadsEveryCommandFormWithItsArguments) {
    const ScriptParseResult parsed = ScriptParser::Parse(
        "\xEF\xBB\xBF# a whole-line comment\n"
        "wait 1.5   # trailing comment\n"
        "\n"
        "frames 12\r\n"
        "tap 540 960.5\n"
        "press 0 1919.5\n"
        "release\n"
        "tap-object StartButton\n"
        "tap-object RecordButton 2\n"
        "tap-field ResultUI _nextButton\n"
        "tap-answer\n"
        "tap-miss\n"
        "back\n"
        "ads ready off\n"
        "ads reward closed\n"
        "ads reward none\n"
        "ads banner nofill\n"
        "ads interstitial fill\n"
        "net offline\n"
        "screenshot menu-1\n"
        "screenshot record.png\n"
        "expect scene StageScene\n"
        "expect pref LastClearedStageIndex -1\n"
        "expect pref LastVersion absent\n"
        "expect active FailUI _layer true\n"
        "\texpect text ClearUI _scriptText  그 거울 # 뒤에   \n"
        "expect stage 3\n"
        "quit\n");
    ASSERT_TRUE(parsed.ok()) << parsed.error->Describe("s");

    struct Expected {
        K kind;
        int line;
    };
    const Expected expected[] = {
        {K::Wait, 2},         {K::Frames, 4},      {K::Tap, 5},           {K::Press, 6},
        {K::Release, 7},      {K::TapObject, 8},   {K::TapObject, 9},     {K::TapField, 10},
        {K::TapAnswer, 11},   {K::TapMiss, 12},    {K::Back, 13},         {K::AdsReady, 14},
        {K::AdsReward, 15},   {K::AdsReward, 16},  {K::AdsBanner, 17},    {K::AdsInterstitial, 18},
        {K::Net, 19},         {K::Screenshot, 20}, {K::Screenshot, 21},   {K::ExpectScene, 22},
        {K::ExpectPref, 23},  {K::ExpectPref, 24}, {K::ExpectActive, 25}, {K::ExpectText, 26},
        {K::ExpectStage, 27}, {K::Quit, 28}};
    ASSERT_EQ(parsed.commands.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(parsed.commands[i].kind, expected[i].kind) << "command " << i;
        EXPECT_EQ(parsed.commands[i].line, expected[i].line) << "command " << i;
    }

    const auto& c = parsed.commands;
    EXPECT_DOUBLE_EQ(c[0].seconds, 1.5);
    EXPECT_EQ(c[0].source, "wait 1.5");
    EXPECT_EQ(c[1].number, 12);
    EXPECT_EQ(c[2].point, (engine::Vector2{540.0f, 960.5f}));
    EXPECT_EQ(c[3].point, (engine::Vector2{0.0f, 1919.5f}));
    EXPECT_EQ(c[5].type, "StartButton");
    EXPECT_EQ(c[5].number, 0);
    EXPECT_EQ(c[6].type, "RecordButton");
    EXPECT_EQ(c[6].number, 2);
    EXPECT_EQ(c[7].type, "ResultUI");
    EXPECT_EQ(c[7].field, "_nextButton");
    EXPECT_FALSE(c[11].flag);
    EXPECT_EQ(c[12].reward, services::RewardedOutcome::ClosedEarly);
    EXPECT_EQ(c[13].reward, services::RewardedOutcome::NoneReady);
    EXPECT_FALSE(c[14].flag);
    EXPECT_TRUE(c[15].flag);
    EXPECT_FALSE(c[16].flag);
    EXPECT_EQ(c[17].name, "menu-1.png");
    EXPECT_EQ(c[18].name, "record.png");
    EXPECT_EQ(c[19].name, "StageScene");
    EXPECT_EQ(c[20].name, "LastClearedStageIndex");
    EXPECT_EQ(c[20].text, "-1");
    EXPECT_FALSE(c[20].absent);
    EXPECT_TRUE(c[21].absent);
    EXPECT_TRUE(c[22].flag);
    EXPECT_EQ(c[22].field, "_layer");
    // The text is the rest of the line, '#' and inner blanks included, trailing blanks not.
    EXPECT_EQ(c[23].text, "그 거울 # 뒤에");
    EXPECT_EQ(c[23].source, "expect text ClearUI _scriptText  그 거울 # 뒤에");
    EXPECT_EQ(c[24].number, 3);
}

TEST(ScriptParserTest, AnEmptyOrCommentOnlyScriptHasNoCommands) {
    for (const char* text : {"", "\n\n", "# nothing\n   # at all", " \t \r\n"}) {
        const ScriptParseResult parsed = ScriptParser::Parse(text);
        EXPECT_TRUE(parsed.ok()) << text;
        EXPECT_TRUE(parsed.commands.empty()) << text;
    }
}

TEST(ScriptParserTest, AnExpectTextWithNothingAfterTheFieldExpectsTheEmptyText) {
    const ScriptParseResult parsed = ScriptParser::Parse("expect text ClearUI _scriptText   \n");
    ASSERT_TRUE(parsed.ok());
    EXPECT_EQ(parsed.commands.at(0).text, "");
}

TEST(ScriptParserTest, RefusesTheWholeScriptAtItsFirstBadLine) {
    const struct {
        std::string script;
        int line;
        const char* message;
    } cases[] = {
        {"wait 1\njump 3\n", 2, "unknown command \"jump\""},
        {"wait\n", 1, "wait: missing a number of seconds"},
        {"wait -1\n", 1, "wait: \"-1\" is not a number of seconds (0 or more)"},
        {"wait 1s\n", 1, "wait: \"1s\" is not a number of seconds (0 or more)"},
        {"wait nan\n", 1, "wait: \"nan\" is not a number of seconds (0 or more)"},
        {"frames 2.5\n", 1, "frames: \"2.5\" is not a number of frames"},
        {"frames 3 4\n", 1, "frames: unexpected \"4\""},
        {"\n\ntap 10\n", 3, "tap: missing the y of a screen point"},
        {"tap x 10\n", 1, "tap: \"x\" is not the x of a screen point"},
        {"press 1081 10\n", 1, "press: x 1081 is off the screen (1080 x 1920, origin bottom-left)"},
        {"tap 10 -0.5\n", 1, "tap: y -0.5 is off the screen (1080 x 1920, origin bottom-left)"},
        {"release now\n", 1, "release: unexpected \"now\""},
        {"tap-object\n", 1, "tap-object: missing a component type"},
        {"tap-object RecordButton -1\n", 1, "tap-object: \"-1\" is not an index (0 or more)"},
        {"tap-field ResultUI\n", 1, "tap-field: missing a field"},
        {"ads\n", 1, "ads: missing ready, reward, banner or interstitial"},
        {"ads ready yes\n", 1, "ads: expected on or off, not \"yes\""},
        {"ads reward maybe\n", 1, "ads reward: expected earned, closed or none, not \"maybe\""},
        {"ads banner full\n", 1, "ads: expected fill or nofill, not \"full\""},
        {"ads video on\n", 1, "ads: expected ready, reward, banner or interstitial, not \"video\""},
        {"net down\n", 1, "net: expected online or offline, not \"down\""},
        {"screenshot ../menu\n", 1,
         "screenshot: \"../menu\" is not a file name (letters, digits, '-', '_' and '.', not "
         "starting with '.')"},
        {"screenshot\n", 1, "screenshot: missing a name"},
        {"expect\n", 1, "expect: missing scene, pref, active, text or stage"},
        {"expect colour red\n", 1,
         "expect: expected scene, pref, active, text or stage, not \"colour\""},
        {"expect scene\n", 1, "expect: missing a screen name"},
        {"expect pref IsFirstPlay\n", 1, "expect: missing a value (or absent)"},
        {"expect active FailUI _layer yes\n", 1, "expect: expected true or false, not \"yes\""},
        {"expect text ClearUI\n", 1, "expect: missing a field"},
        {"expect stage one\n", 1, "expect: \"one\" is not a stage index"},
        {"expect stage 99999999999\n", 1, "expect: \"99999999999\" is not a stage index"},
        {"quit\nquit now\n", 2, "quit: unexpected \"now\""},
        {std::string("wait 1\nwa\0it 2\n", 15), 2, "a NUL byte: this is not a text file"},
    };
    for (const auto& c : cases) {
        const ScriptParseResult parsed = ScriptParser::Parse(c.script);
        ASSERT_FALSE(parsed.ok()) << c.script;
        EXPECT_TRUE(parsed.commands.empty()) << c.script;
        EXPECT_EQ(parsed.error->line, c.line) << c.script;
        EXPECT_EQ(parsed.error->message, c.message) << c.script;
    }
}

TEST(ScriptParserTest, AnErrorNamesTheFileAndLine) {
    const ScriptParseResult parsed = ScriptParser::Parse("wait 1\n\nfly\n");
    ASSERT_FALSE(parsed.ok());
    EXPECT_EQ(parsed.error->Describe("play.txt"), "play.txt:3: unknown command \"fly\"");
}

}  // namespace
}  // namespace app
