#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/ui/RichText.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/SceneLookup.h"

namespace game {
namespace {

class TextSizeConnectorTest : public testing::GameTestWorld {};

TEST_F(TextSizeConnectorTest, TheTextFollowsTheTargetSizeWithItsOwnAutoSizingOff) {
    content_.WriteLayout("MenuScene", R"({"objects": [
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Target", "rect": {"sizeDelta": [400, 100]},
         "components": [{"type": "RichText", "text": "Title", "fontSize": 40}]},
        {"name": "Follower", "rect": {"sizeDelta": [400, 100]},
         "components": [{"type": "RichText", "text": "Subtitle", "fontSize": 20,
                         "enableAutoSizing": true},
                        {"type": "TextSizeConnector", "_targetText": "Canvas/Target"}]}]}]})");
    ASSERT_TRUE(Launch("MenuScene"));
    auto* target = &testing::ComponentAt<engine::RichText>(drive(), "Canvas/Target");
    auto* follower = &testing::ComponentAt<engine::RichText>(drive(), "Canvas/Follower");
    EXPECT_FALSE(follower->enableAutoSizing);  // switched off when created

    drive().RunFrames(1);
    EXPECT_FLOAT_EQ(follower->fontSize, 40.0f);
    target->fontSize = 52.0f;
    drive().RunFrames(1);
    EXPECT_FLOAT_EQ(follower->fontSize, 52.0f);

    // An auto-sized target is followed at the size it is drawn at.
    target->enableAutoSizing = true;
    target->fontSizeMin = 10.0f;
    target->fontSizeMax = 30.0f;
    drive().RunFrames(1);
    EXPECT_FLOAT_EQ(follower->fontSize, target->EffectiveFontSize());
    EXPECT_LE(follower->fontSize, 30.0f);
}

TEST_F(TextSizeConnectorTest, AConnectorWithoutItsTextsSaysSoOnce) {
    content_.WriteLayout("MenuScene", R"({"objects": [
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Lonely", "rect": {},
         "components": [{"type": "RichText", "fontSize": 20}, {"type": "TextSizeConnector"}]}]}]})");
    engine::LogCapture log;
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(3);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText("_targetText is not set"));
    EXPECT_FLOAT_EQ(testing::ComponentAt<engine::RichText>(drive(), "Canvas/Lonely").fontSize,
                    20.0f);
}

}  // namespace
}  // namespace game
