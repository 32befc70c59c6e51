#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "game/ScriptableData/StageData.h"

namespace game {
namespace {

ClickEvent Event(engine::Color color, ClickEventType type, const char* script) {
    return ClickEvent{color, type, std::string(script)};
}

TEST(StageDataTest, TheFirstEventWithTheSameRgbWinsWhateverItsAlphaOrType) {
    const engine::Color red = engine::Color::FromBytes(200, 30, 30, 255);
    StageData stage;
    stage.clickEvents = {
        Event(engine::Color::FromBytes(200, 30, 30, 0), ClickEventType::Script, "first"),
        Event(red, ClickEventType::Clear, "second")};
    ClickEvent found;
    ASSERT_TRUE(stage.GetClickEventbyColor(red, found));
    EXPECT_EQ(found.script, std::optional<std::string>("first"));
    EXPECT_EQ(found.clickEventType, ClickEventType::Script);
}

TEST(StageDataTest, OnlyExactRgbMatches) {
    const engine::Color black = engine::Color::Black();
    StageData stage;
    stage.clickEvents = {Event(black, ClickEventType::Clear, "answer")};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* what;
        engine::Color colour;
        bool matches;
    } cases[] = {
        {"same colour", black, true},
        {"alpha differs", {0.0f, 0.0f, 0.0f, 0.25f}, true},
        {"red one float step up", {std::nextafter(0.0f, 1.0f), 0.0f, 0.0f, 1.0f}, false},
        {"blue one float step up", {0.0f, 0.0f, std::nextafter(0.0f, 1.0f), 1.0f}, false},
        {"NaN", {nan, 0.0f, 0.0f, 1.0f}, false},
        {"a byte off", engine::Color::FromBytes(0, 1, 0), false},
    };
    for (const auto& c : cases) {
        ClickEvent found;
        EXPECT_EQ(stage.GetClickEventbyColor(c.colour, found), c.matches) << c.what;
    }

    StageData nanStage;
    nanStage.clickEvents = {Event({nan, 0.0f, 0.0f, 1.0f}, ClickEventType::Clear, "nan")};
    ClickEvent found;
    EXPECT_FALSE(nanStage.GetClickEventbyColor({nan, 0.0f, 0.0f, 1.0f}, found));
}

TEST(StageDataTest, AMissGivesTheAllZeroEventWhichReadsAsClear) {
    StageData empty;
    ClickEvent found = Event(engine::Color::White(), ClickEventType::Script, "left over");
    EXPECT_FALSE(empty.GetClickEventbyColor(engine::Color::Black(), found));
    EXPECT_EQ(found, ClickEvent{});
    EXPECT_EQ(found.clickEventType, ClickEventType::Clear);
    EXPECT_FALSE(found.script.has_value());
}

TEST(StageDataTest, AScriptEventIsFoundWithItsType) {
    StageData stage;
    const engine::Color door = engine::Color::FromBytes(30, 200, 30);
    stage.clickEvents = {Event(door, ClickEventType::Script, "door")};
    ClickEvent found;
    ASSERT_TRUE(stage.GetClickEventbyColor(door, found));
    EXPECT_EQ(found.clickEventType, ClickEventType::Script);
}

}  // namespace
}  // namespace game
