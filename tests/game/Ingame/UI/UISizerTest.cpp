#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/assets/Texture2D.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Ingame/UI/UISizer.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/game/support/SceneLookup.h"

namespace game {
namespace {

using engine::Vector2;

engine::RectTransform& RectOf(engine::GameObject& object) {
    return dynamic_cast<engine::RectTransform&>(object.transform());
}

// One sized rect inside a parent rect of its own, on a full-screen canvas.
struct SizerCase {
    const char* what;
    Vector2 parentSize;
    const char* type;
    Vector2 rate;
    Vector2 anchorMin, anchorMax;  // of the sized rect in its parent
    Vector2 sizeDelta;             // what the sizer writes
};

nlohmann::json SizedPair(const std::string& name, Vector2 parentSize, const std::string& type,
                         Vector2 rate, Vector2 anchorMin, Vector2 anchorMax) {
    return {
        {"name", name},
        {"rect", {{"sizeDelta", {parentSize.x, parentSize.y}}}},
        {"children",
         {{{"name", "Sized"},
           {"rect",
            {{"anchorMin", {anchorMin.x, anchorMin.y}}, {"anchorMax", {anchorMax.x, anchorMax.y}}}},
           {"components",
            {{{"type", "UISizer"}, {"_sizerType", type}, {"_sizeRate", {rate.x, rate.y}}}}}}}}};
}

std::string CanvasWith(const nlohmann::json& children) {
    return nlohmann::json{{"objects",
                           {{{"name", "Canvas"},
                             {"rect", nlohmann::json::object()},
                             {"components", {{{"type", "Canvas"}}}},
                             {"children", children}}}}}
        .dump();
}

class UISizerTest : public testing::GameTestWorld {};

TEST_F(UISizerTest, EachModeSizesTheRectFromItsParentAndTheAspect) {
    const Vector2 centre{0.5f, 0.5f};
    const std::vector<SizerCase> cases = {
        {"cover: the height fills, the width overflows",
         {1000, 1000},
         "Expend",
         {2, 1},
         centre,
         centre,
         {2000, 1000}},
        {"fit: the width fills", {1000, 1000}, "inside", {2, 1}, centre, centre, {1000, 500}},
        // Anchor spans of binary fractions, so that the own size is exact: 0.75 x 800 and
        // 0.5 x 800.
        {"width 600 from the anchors",
         {800, 1000},
         "freezeX",
         {2, 1},
         {0.125f, 0.5f},
         {0.875f, 0.5f},
         {0, 300}},
        {"height 400 from the anchors",
         {1000, 800},
         "freezeY",
         {2, 1},
         {0.5f, 0.25f},
         {0.5f, 0.75f},
         {800, 0}},
        {"a tall screen, cover", {1080, 1920}, "Expend", {1, 1}, centre, centre, {1920, 1920}},
        {"a tall screen, fit", {1080, 1920}, "inside", {1, 1}, centre, centre, {1080, 1080}},
        {"equal ratios, cover", {800, 400}, "Expend", {2, 1}, centre, centre, {800, 400}},
        {"equal ratios, fit", {800, 400}, "inside", {2, 1}, centre, centre, {800, 400}},
    };
    nlohmann::json children = nlohmann::json::array();
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const SizerCase& c = cases[i];
        children.push_back(SizedPair("Case" + std::to_string(i), c.parentSize, c.type, c.rate,
                                     c.anchorMin, c.anchorMax));
    }
    content_.WriteLayout("MenuScene", CanvasWith(children));
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(2);  // sized when created and again every frame: stable
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        auto& sized = testing::ObjectAt(drive(), "Canvas/Case" + std::to_string(i) + "/Sized");
        EXPECT_EQ(RectOf(sized).sizeDelta, cases[i].sizeDelta);
    }
}

TEST_F(UISizerTest, AnExplicitTypeResizesOnceAndAnUnknownTypeChangesNothing) {
    const Vector2 centre{0.5f, 0.5f};
    content_.WriteLayout(
        "MenuScene", CanvasWith({SizedPair("Pair", {1000, 1000}, "Expend", {2, 1}, centre, centre),
                                 {{"name", "Other"}, {"rect", {{"sizeDelta", {300, 300}}}}}}));
    ASSERT_TRUE(Launch("MenuScene"));
    auto& sized = testing::ObjectAt(drive(), "Canvas/Pair/Sized");
    auto* sizer = &testing::ComponentAt<UISizer>(drive(), "Canvas/Pair/Sized");
    auto& rect = RectOf(sized);
    ASSERT_EQ(rect.sizeDelta, (Vector2{2000, 1000}));  // already when created

    sizer->SetUISize(SizerType::inside);
    EXPECT_EQ(rect.sizeDelta, (Vector2{1000, 500}));
    EXPECT_EQ(sizer->_sizerType, SizerType::Expend);
    drive().RunFrames(1);
    EXPECT_EQ(rect.sizeDelta, (Vector2{2000, 1000}));

    rect.sizeDelta = {123, 45};
    sizer->SetUISize(static_cast<SizerType>(5));
    EXPECT_EQ(rect.sizeDelta, (Vector2{123, 45}));

    // The parent rect was looked up once: under another parent the sizer still sizes by the
    // first one.
    sized.SetParent(&testing::ObjectAt(drive(), "Canvas/Other"));
    drive().RunFrames(1);
    EXPECT_EQ(rect.sizeDelta, (Vector2{2000, 1000}));

    // A new aspect is used from the next resize on.
    sizer->SetUIRate({1, 2});
    sizer->SetUISize();
    EXPECT_EQ(rect.sizeDelta, (Vector2{1000, 2000}));
}

TEST_F(UISizerTest, ASizerWithoutAParentRectOrWithAZeroAspectLeavesTheRectAlone) {
    content_.WriteLayout("MenuScene", R"({"objects": [
      {"name": "Alone", "rect": {"sizeDelta": [70, 80]},
       "components": [{"type": "UISizer", "_sizerType": "inside", "_sizeRate": [1, 1]}]},
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Flat", "rect": {"sizeDelta": [30, 40]},
         "components": [{"type": "UISizer", "_sizerType": "inside", "_sizeRate": [0, 1]}]},
        {"name": "Unset", "rect": {"sizeDelta": [50, 60]},
         "components": [{"type": "UISizer", "_sizerType": "Expend"}]}]}]})");
    engine::LogCapture log;
    ASSERT_TRUE(Launch("MenuScene"));
    drive().RunFrames(5);
    EXPECT_EQ(RectOf(testing::ObjectAt(drive(), "Alone")).sizeDelta, (Vector2{70, 80}));
    EXPECT_EQ(RectOf(testing::ObjectAt(drive(), "Canvas/Flat")).sizeDelta, (Vector2{30, 40}));
    EXPECT_EQ(RectOf(testing::ObjectAt(drive(), "Canvas/Unset")).sizeDelta, (Vector2{50, 60}));
    // Said once per sizer, not once per frame.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.ContainsText("\"Alone\": no rect transform on its parent"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2u);
}

TEST_F(UISizerTest, TheTitleFollowsTheAspectOfTheSpriteItShows) {
    content_.WriteLayout("MenuScene", R"({"objects": [
      {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
        {"name": "Frame", "rect": {"sizeDelta": [1000, 1000]}, "children": [
          {"name": "Title", "rect": {},
           "components": [{"type": "UISizer", "_sizerType": "inside", "_sizeRate": [1, 1]},
                          {"type": "Image"}, {"type": "TitleUISizeController"}]}]}]}]})");
    ASSERT_TRUE(Launch("MenuScene"));
    auto& title = testing::ObjectAt(drive(), "Canvas/Frame/Title");
    auto* image = &testing::ComponentAt<engine::Image>(drive(), "Canvas/Frame/Title");
    auto* sizer = &testing::ComponentAt<UISizer>(drive(), "Canvas/Frame/Title");

    // No sprite yet: the sizer keeps the aspect it has.
    drive().RunFrames(2);
    EXPECT_EQ(sizer->_sizeRate, (Vector2{1, 1}));
    EXPECT_EQ(RectOf(title).sizeDelta, (Vector2{1000, 1000}));

    image->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1024, 512),
                                           {0, 0, 1024, 512}, {0.5f, 0.5f});
    drive().RunFrames(2);
    EXPECT_EQ(sizer->_sizeRate, (Vector2{1024, 512}));
    EXPECT_EQ(RectOf(title).sizeDelta, (Vector2{1000, 500}));

    // A sprite of part of a texture gives the aspect of that part.
    image->sprite = engine::Sprite::Create(std::make_shared<engine::Texture2D>(1024, 512),
                                           {0, 0, 200, 400}, {0.5f, 0.5f});
    drive().RunFrames(2);
    EXPECT_EQ(RectOf(title).sizeDelta, (Vector2{500, 1000}));
}

}  // namespace
}  // namespace game
