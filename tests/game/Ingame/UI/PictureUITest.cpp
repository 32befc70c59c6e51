#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/base/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/Ingame/UI/PictureUI.h"
#include "tests/game/support/GameTestWorld.h"
#include "tests/support/Results.h"

namespace game {
namespace {

using engine::Color;
using engine::Vector2;
using engine::Vector2Int;

struct Box {
    int x0, y0, x1, y1;  // inclusive
    Color colour = Color::Black();
};

// A 200 x 300 picture rect with its pivot at (0.25, 0.75), on a canvas as large as the screen:
// it spans x 490..690 and y 735..1035 in screen pixels. Its picture is 100 x 150 pixels, so
// one picture pixel is two screen pixels.
constexpr const char* kPictureLayout = R"({"objects": [
  {"name": "Canvas", "rect": {}, "components": [{"type": "Canvas"}], "children": [
    {"name": "Picture",
     "rect": {"pivot": [0.25, 0.75], "sizeDelta": [200, 300]},
     "components": [{"type": "Image"}, {"type": "PictureUI"}]}]}]})";

class PictureUITest : public testing::GameTestWorld {
protected:
    // A white mask with the given boxes painted in.
    void WriteMask(const std::string& name, int width, int height, const std::vector<Box>& boxes) {
        content_.WritePng("Resources/Pics/" + name + ".png", width, height, [&](int x, int y) {
            Color c = Color::White();
            for (const Box& b : boxes) {
                if (x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1) {
                    c = b.colour;
                }
            }
            return c;
        });
    }
    // A picture whose pixel (x, y) has red x, green y (mod 256), so a copied pixel tells where
    // it came from.
    void WritePicture(const std::string& name, int width, int height) {
        content_.WritePng("Resources/Pics/" + name + ".png", width, height, [](int x, int y) {
            return Color::FromBytes(static_cast<std::uint8_t>(x % 256),
                                    static_cast<std::uint8_t>(y % 256), 90);
        });
    }

    void Start(const std::string& picture, const std::string& mask) {
        content_.WriteLayout("StageScene", kPictureLayout);
        ASSERT_TRUE(Launch("StageScene"));
        picture_ = drive().FindComponent<PictureUI>();
        ASSERT_NE(picture_, nullptr);
        Show(picture, mask);
        const engine::Rect world =
            dynamic_cast<engine::RectTransform&>(picture_->transform()).worldRect();
        ASSERT_EQ(world, (engine::Rect{490.0f, 735.0f, 200.0f, 300.0f}));
    }

    void Show(const std::string& picture, const std::string& mask) {
        auto sprite = engine::testing::LoadedAsset<engine::Sprite>("Pics/" + picture);
        auto texture = engine::testing::LoadedAsset<engine::Texture2D>("Pics/" + mask);
        ASSERT_TRUE(sprite && texture);
        picture_->SetImage(sprite, texture);
    }

    PictureUI* picture_ = nullptr;
};

TEST_F(PictureUITest, ScreenPointsMapOntoThePictureGridTruncatedThenClamped) {
    WritePicture("picture", 100, 150);
    WriteMask("mask", 100, 150, {});
    Start("picture", "mask");

    struct Case {
        const char* what;
        Vector2 screen;
        Vector2Int pixel;
    };
    const Case cases[] = {
        {"left edge", {490.0f, 900.0f}, {0, 82}},
        {"right edge gives W, clamped to the last column", {690.0f, 900.0f}, {99, 82}},
        {"bottom edge", {600.0f, 735.0f}, {55, 0}},
        {"top edge gives H, clamped to the last row", {600.0f, 1035.0f}, {55, 149}},
        {"-0.7 before truncation", {488.6f, 900.0f}, {0, 82}},
        {"0.7 truncates to 0, not rounded up", {491.4f, 900.0f}, {0, 82}},
        {"1.0 is the second column", {492.0f, 900.0f}, {1, 82}},
        {"far below and left of the rect", {0.0f, 0.0f}, {0, 0}},
        {"far above and right of the rect", {1080.0f, 1920.0f}, {99, 149}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(picture_->ClickPosToPixel(c.screen), c.pixel);
    }
}

TEST_F(PictureUITest, APixelMapsBackOntoItsLowerLeftCorner) {
    WritePicture("picture", 100, 150);
    WriteMask("mask", 100, 150, {});
    Start("picture", "mask");

    const Vector2 tap{553.3f, 811.7f};
    const Vector2Int pixel = picture_->ClickPosToPixel(tap);
    ASSERT_EQ(pixel, (Vector2Int{31, 38}));
    const Vector2 corner = picture_->PixelToClickPos(pixel);
    // The corner of pixel (31, 38), two screen pixels per picture pixel, not the tap itself.
    EXPECT_NEAR(corner.x, 490.0f + 62.0f, 1e-3f);
    EXPECT_NEAR(corner.y, 735.0f + 76.0f, 1e-3f);
}

TEST_F(PictureUITest, ATapRaisesItsScreenPointAndTheMaskColourUnderIt) {
    WritePicture("picture", 100, 150);
    // The black box holds the grid pixel (50, 50).
    WriteMask("mask", 100, 150,
              {{40, 40, 69, 79}, {0, 100, 99, 149, Color::FromBytes(200, 30, 30)}});
    Start("picture", "mask");
    auto* image = picture_->GetComponent<engine::Image>();
    drive().RunFrames(1);
    EXPECT_FLOAT_EQ(image->material()->GetFloat("_Saturation", -1.0f), 1.0f);

    std::vector<std::pair<Vector2, Color>> clicks;
    picture_->OnClick.Subscribe([&](Vector2 p, Color c) { clicks.emplace_back(p, c); });

    drive().Tap({581.0f, 826.0f});   // pixel (45, 45): black
    drive().Tap({600.0f, 1000.0f});  // pixel (55, 132): red
    drive().Tap({600.0f, 750.0f});   // pixel (55, 7): white
    ASSERT_EQ(clicks.size(), 3u);
    EXPECT_EQ(clicks[0].first, (Vector2{581.0f, 826.0f}));
    EXPECT_EQ(clicks[0].second, Color::Black());
    EXPECT_EQ(clicks[1].second, Color::FromBytes(200, 30, 30));
    EXPECT_EQ(clicks[2].second, Color::White());

    // The located answer, tapped from code, goes the same way: answer pixel (52, 54).
    clicks.clear();
    picture_->ClickAnswer();
    ASSERT_EQ(clicks.size(), 1u);
    const Vector2 expected = picture_->PixelToClickPos({52, 54});
    EXPECT_EQ(clicks[0].first, expected);
    EXPECT_EQ(clicks[0].second, Color::Black());
}

TEST_F(PictureUITest, ATapBeforeTheMaskIsSetIsDroppedWithAnError) {
    content_.WriteLayout("StageScene", kPictureLayout);
    ASSERT_TRUE(Launch("StageScene"));
    auto* picture = drive().FindComponent<PictureUI>();
    int clicks = 0;
    picture->OnClick.Subscribe([&](Vector2, Color) { ++clicks; });
    engine::LogCapture log;
    drive().Tap({581.0f, 826.0f});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.ContainsText("before SetImage"));
    EXPECT_EQ(picture->FindAnswerPixel(), (Vector2Int{0, 0}));
}

TEST_F(PictureUITest, TheAnswerPixelComesFromTheLastBlackGridPixelAndItsFourRays) {
    struct Case {
        const char* what;
        int width, height;
        std::vector<Box> boxes;
        Vector2Int answer;
    };
    const Color nearlyBlack = Color::FromBytes(0, 0, 0, 254);
    const std::vector<Case> cases = {
        {"a region holding no grid pixel is not found", 200, 150, {{60, 60, 90, 90}}, {0, 0}},
        {"alpha 254 is not black", 200, 150, {{40, 40, 60, 60, nearlyBlack}}, {0, 0}},
        {"red 1 is not black", 200, 150, {{40, 40, 60, 60, Color::FromBytes(1, 0, 0)}}, {0, 0}},
        // Seed (150, 100); rays end at 171, 89, 139, 111: x = 610 / 4, truncated.
        {"the region of the higher grid row wins",
         200,
         150,
         {{40, 40, 60, 60}, {140, 90, 170, 110}},
         {152, 100}},
        {"within a row the rightmost region wins",
         200,
         150,
         {{40, 90, 60, 110}, {140, 90, 170, 110}},
         {152, 100}},
        // Seed (0, 50); the left ray ends at -1: x = (24 + 0 - 1 + 0) / 4 = 5, not 24 / 4 = 6.
        {"a region on the left edge counts -1 for the left ray",
         200,
         150,
         {{0, 40, 23, 60}},
         {5, 50}},
        // Seed (100, 200), the only black grid pixel; rays end at 131, 158, 79, 250:
        // x = 410 / 4 truncated, y = 808 / 4.
        {"a cross seeded at (100, 200)",
         300,
         300,
         {{80, 200, 130, 200}, {100, 159, 100, 249}},
         {102, 202}},
        // A column from 150 to 260 holds the grid pixels (100, 150) and (100, 250); the higher
        // one is the seed: rays end at 101, 149, 99, 261, so y = 910 / 4 truncated.
        {"a column that reaches the next grid row moves the seed there",
         300,
         300,
         {{80, 200, 130, 200}, {100, 150, 100, 260}},
         {100, 227}},
    };
    WritePicture("picture", 100, 150);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        WriteMask("mask" + std::to_string(i), cases[i].width, cases[i].height, cases[i].boxes);
    }
    Start("picture", "mask0");
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        Show("picture", "mask" + std::to_string(i));
        EXPECT_EQ(picture_->FindAnswerPixel(), cases[i].answer);
    }
}

TEST_F(PictureUITest, TheCloseUpIsCutAroundTheAnswerAndClampedToThePicture) {
    WritePicture("big", 500, 500);
    WriteMask("bigmask", 500, 500, {{230, 230, 270, 270}});  // answer pixel (250, 250)
    Start("big", "bigmask");
    ASSERT_EQ(picture_->FindAnswerPixel(), (Vector2Int{250, 250}));

    struct Case {
        const char* what;
        Vector2Int size;
        int width, height, firstX, firstY;
    };
    const Case cases[] = {
        {"an even size", {300, 300}, 300, 300, 100, 100},
        {"an odd size loses its odd pixel", {301, 301}, 300, 300, 100, 100},
        {"a size beyond the picture stops at its last column and row", {600, 600}, 499, 499, 0, 0},
        {"width and height apart", {200, 100}, 200, 100, 150, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto sprite = picture_->GetAnswerSprite(c.size);
        ASSERT_NE(sprite, nullptr);
        const auto& texture = *sprite->texture();
        ASSERT_EQ(texture.width(), c.width);
        ASSERT_EQ(texture.height(), c.height);
        EXPECT_EQ(sprite->rect(), (engine::Rect{0.0f, 0.0f, static_cast<float>(c.width),
                                                static_cast<float>(c.height)}));
        EXPECT_EQ(sprite->pivot(), (Vector2{0.5f, 0.5f}));
        EXPECT_EQ(texture.GetPixel(0, 0),
                  Color::FromBytes(static_cast<std::uint8_t>(c.firstX),
                                   static_cast<std::uint8_t>(c.firstY), 90));
        const int lastX = c.firstX + c.width - 1;
        const int lastY = c.firstY + c.height - 1;
        EXPECT_EQ(texture.GetPixel(c.width - 1, c.height - 1),
                  Color::FromBytes(static_cast<std::uint8_t>(lastX % 256),
                                   static_cast<std::uint8_t>(lastY % 256), 90));
    }

    engine::LogCapture log;
    EXPECT_EQ(picture_->GetAnswerSprite({1, 1}), nullptr);
    EXPECT_EQ(picture_->GetAnswerSprite({300, 0}), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2u);
    EXPECT_TRUE(log.ContainsText("would be empty"));
}

}  // namespace
}  // namespace game
