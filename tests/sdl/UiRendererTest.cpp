#include "backends/sdl/UiRenderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/assets/AnimationClip.h"
#include "engine/assets/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "sdl/SdlTestWorld.h"

namespace engine::testing {
namespace {

constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr Rgba kRedPx{255, 0, 0};
constexpr Rgba kGreenPx{0, 255, 0};
constexpr Rgba kBluePx{0, 0, 255};
constexpr Rgba kBlackPx{0, 0, 0};

using UiRendererTest = SdlTestWorld;

// A pressed button's look is its target graphic's colour times the tint, panel or sprite.
TEST_F(UiRendererTest, APressedButtonIsDrawnInItsTint) {
    GameObject* canvas = MakeCanvas("Canvas");
    Image* panel = AddImage(MakeRect("Panel", canvas, {100, 100}, {300, 300}), Color::White());
    Image* sprite = AddImage(MakeRect("Sprite", canvas, {500, 100}, {300, 300}), Color::White(),
                             Sprite::Whole(SolidTexture(Color::White())));
    panel->stateTint = Button::kPressedColor;
    sprite->stateTint = Button::kPressedColor;
    auto shot = Shoot("pressed-tint");
    ASSERT_NE(shot, nullptr);
    EXPECT_TRUE(Near(PixelAt(*shot, 250, 250), Rgba{179, 179, 179}));
    EXPECT_TRUE(Near(PixelAt(*shot, 650, 250), Rgba{179, 179, 179}));
}

TEST_F(UiRendererTest, DrawsSpritesPanelsAndHangulKanaAndLatinText) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = MakeRect("Panel", canvas, {100, 100}, {880, 1720});
    AddImage(panel, kBlue);
    AddImage(MakeRect("Red", panel, {100, 1300}, {300, 300}), Color::White(),
             Sprite::Whole(SolidTexture(kRed)));
    AddText(MakeRect("Mixed", panel, {40, 1000}, {800, 160}), "한국 日本 abc", 80);
    AddText(MakeRect("Hangul", panel, {40, 760}, {800, 160}), "한국어", 80);
    AddText(MakeRect("Kana", panel, {40, 520}, {800, 160}), "ひらがな", 80);
    AddText(MakeRect("Latin", panel, {40, 280}, {800, 160}), "abc", 80);

    auto shot = Shoot("sprite-panel-text");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->width(), 1080);
    ASSERT_EQ(shot->height(), 1920);
    // Engine rects are y up: the red square's lower-left corner is at (200, 1400).
    EXPECT_EQ(PixelAt(*shot, 350, 1550), kRedPx);
    EXPECT_EQ(PixelAt(*shot, 201, 1401), kRedPx);
    EXPECT_EQ(PixelAt(*shot, 195, 1550), kBluePx);  // just left of it
    EXPECT_EQ(PixelAt(*shot, 350, 1705), kBluePx);  // just above it
    EXPECT_EQ(PixelAt(*shot, 150, 150), kBluePx);
    EXPECT_EQ(PixelAt(*shot, 50, 50), kBlackPx);  // outside the panel

    struct Case {
        const char* name;
        Rect area;  // the text's rect on the screen
    };
    const Case cases[] = {{"mixed", {140, 1100, 800, 160}},
                          {"hangul", {140, 860, 800, 160}},
                          {"kana", {140, 620, 800, 160}},
                          {"latin", {140, 380, 800, 160}}};
    for (const Case& c : cases) {
        const Ink ink = InkIn(*shot, c.area, kBluePx);
        EXPECT_GT(ink.count, 400) << c.name << ": no glyphs drawn";
        // Centred in the rect, as the text's alignment asks.
        EXPECT_NEAR(ink.centerX(), c.area.center().x, 12.0f) << c.name;
        EXPECT_NEAR(ink.centerY(), c.area.center().y, 16.0f) << c.name;
    }
    // Three Hangul syllables are wider than three Latin letters.
    EXPECT_GT(InkIn(*shot, cases[1].area, kBluePx).count,
              InkIn(*shot, cases[3].area, kBluePx).count);
}

TEST_F(UiRendererTest, SpriteRectSelectsItsPartOfTheTextureRightSideUp) {
    // A 2 x 2 texture, bottom row red | green, top row blue | white.
    auto texture = std::make_shared<Texture2D>(2, 2);
    texture->SetPixel(0, 0, kRed);
    texture->SetPixel(1, 0, kGreen);
    texture->SetPixel(0, 1, kBlue);
    texture->SetPixel(1, 1, Color::White());
    texture->Apply();
    GameObject* canvas = MakeCanvas("Canvas");
    struct Case {
        Rect spriteRect;
        Rgba expected;
    };
    const Case cases[] = {{{0, 0, 1, 1}, kRedPx},
                          {{1, 0, 1, 1}, kGreenPx},
                          {{0, 1, 1, 1}, kBluePx},
                          {{1, 1, 1, 1}, {255, 255, 255}}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        AddImage(
            MakeRect("Part", canvas, {100.0f + 200.0f * static_cast<float>(i), 100}, {100, 100}),
            Color::White(), Sprite::Create(texture, cases[i].spriteRect, {0.5f, 0.5f}));
    }
    // The whole texture: bottom-left red, top-right white.
    AddImage(MakeRect("Whole", canvas, {100, 400}, {200, 200}), Color::White(),
             Sprite::Whole(texture));

    auto shot = Shoot("sprite-rects");
    ASSERT_NE(shot, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(PixelAt(*shot, 150 + 200 * static_cast<int>(i), 150), cases[i].expected)
            << "sprite part " << i;
    }
    EXPECT_EQ(PixelAt(*shot, 110, 410), kRedPx);
    EXPECT_EQ(PixelAt(*shot, 290, 590), (Rgba{255, 255, 255}));
}

TEST_F(UiRendererTest, TintAndSaturation) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto red = SolidTexture(kRed);
    struct Case {
        const char* name;
        Color tint;
        float saturation;  // below 0: no material
        Rgba expected;
    };
    // Grey of pure red: 0.299 * 255.
    const Case cases[] = {
        {"as drawn", Color::White(), -1.0f, kRedPx},
        {"saturation 1", Color::White(), 1.0f, kRedPx},
        {"saturation 0", Color::White(), 0.0f, {76, 76, 76}},
        {"saturation 0.5", Color::White(), 0.5f, {166, 38, 38}},
        {"tinted half", {0.5f, 0.5f, 0.5f, 1.0f}, -1.0f, {128, 0, 0}},
        {"half transparent", {1.0f, 1.0f, 1.0f, 0.5f}, -1.0f, {128, 0, 0}},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Image* image =
            AddImage(MakeRect(cases[i].name, canvas, {100.0f + 150.0f * static_cast<float>(i), 100},
                              {100, 100}),
                     cases[i].tint, Sprite::Whole(red));
        if (cases[i].saturation >= 0.0f) {
            image->material()->SetFloat("_Saturation", cases[i].saturation);
        }
    }
    auto shot = Shoot("tint-saturation");
    ASSERT_NE(shot, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Rgba seen = PixelAt(*shot, 150 + 150 * static_cast<int>(i), 150);
        EXPECT_TRUE(Near(seen, cases[i].expected, 2))
            << cases[i].name << ": " << ::testing::PrintToString(seen);
    }
    // The grey copy is the renderer's: the texture itself is still red.
    EXPECT_EQ(red->GetPixel(0, 0), kRed);
}

TEST_F(UiRendererTest, TextureChangesShowAfterApplyOnly) {
    GameObject* canvas = MakeCanvas("Canvas");
    auto texture = SolidTexture(kRed);
    AddImage(MakeRect("Picture", canvas, {100, 100}, {200, 200}), Color::White(),
             Sprite::Whole(texture));
    auto first = target->Capture(world());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(PixelAt(*first, 200, 200), kRedPx);

    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            texture->SetPixel(x, y, kGreen);
        }
    }
    auto beforeApply = target->Capture(world());
    EXPECT_EQ(PixelAt(*beforeApply, 200, 200), kRedPx) << "uploaded again without Apply";

    texture->Apply();
    auto afterApply = target->Capture(world());
    EXPECT_EQ(PixelAt(*afterApply, 200, 200), kGreenPx);
}

TEST_F(UiRendererTest, CanvasesDrawBySortingOrderThenActiveBeforePersistentScreen) {
    struct Case {
        const char* name;
        int firstOrder;
        bool firstPersistent;
        int secondOrder;
        bool secondPersistent;
        Rgba expectedOnTop;  // the first is red, the second green
    };
    const Case cases[] = {
        {"higher order on top though created first", 1, false, 0, false, kRedPx},
        {"same order: later in the screen on top", 0, false, 0, false, kGreenPx},
        {"same order: persistent over active", 0, true, 0, false, kRedPx},
        {"lower order persistent stays below", -1, true, 0, false, kGreenPx},
    };
    for (const Case& c : cases) {
        GameObject* first = MakeCanvas("First", c.firstOrder);
        AddImage(MakeRect("Fill", first, {0, 0}, {1080, 1920}), kRed);
        GameObject* second = MakeCanvas("Second", c.secondOrder);
        AddImage(MakeRect("Fill", second, {0, 0}, {1080, 1920}), kGreen);
        if (c.firstPersistent) {
            world().DontDestroyOnLoad(first);
        }
        if (c.secondPersistent) {
            world().DontDestroyOnLoad(second);
        }
        auto shot = target->Capture(world());
        EXPECT_EQ(PixelAt(*shot, 540, 960), c.expectedOnTop) << c.name;
        world().Destroy(first);
        world().Destroy(second);
        world().RunFrame();
    }
}

TEST_F(UiRendererTest, InactiveObjectsDisabledGraphicsAndMaskedPartsAreNotDrawn) {
    GameObject* canvas = MakeCanvas("Canvas");
    AddImage(MakeRect("Back", canvas, {0, 0}, {1080, 1920}), kBlue);
    GameObject* inactive = MakeRect("Inactive", canvas, {100, 100}, {200, 200});
    AddImage(inactive, kRed);
    inactive->SetActive(false);
    GameObject* parentOff = MakeRect("ParentOff", canvas, {400, 100}, {200, 200});
    AddImage(MakeRect("Child", parentOff, {0, 0}, {200, 200}), kRed);
    parentOff->SetActive(false);
    AddImage(MakeRect("Disabled", canvas, {700, 100}, {200, 200}), kRed)->SetEnabled(false);
    // A mask over x 100..300 of a 600 wide image.
    GameObject* mask = MakeRect("Mask", canvas, {100, 600}, {200, 200});
    mask->AddComponent<RectMask2D>();
    AddImage(MakeRect("Wide", mask, {-100, 0}, {600, 200}), kGreen);
    // A disabled mask clips nothing.
    GameObject* offMask = MakeRect("OffMask", canvas, {100, 1000}, {200, 200});
    offMask->AddComponent<RectMask2D>()->SetEnabled(false);
    AddImage(MakeRect("Wide", offMask, {-100, 0}, {600, 200}), kGreen);

    auto shot = Shoot("inactive-disabled-masked");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(PixelAt(*shot, 200, 200), kBluePx);
    EXPECT_EQ(PixelAt(*shot, 500, 200), kBluePx);
    EXPECT_EQ(PixelAt(*shot, 800, 200), kBluePx);
    EXPECT_EQ(PixelAt(*shot, 200, 700), kGreenPx);
    EXPECT_EQ(PixelAt(*shot, 50, 700), kBluePx);   // left of the mask
    EXPECT_EQ(PixelAt(*shot, 400, 700), kBluePx);  // right of the mask
    EXPECT_EQ(PixelAt(*shot, 50, 1100), kGreenPx);
    EXPECT_EQ(PixelAt(*shot, 400, 1100), kGreenPx);
}

TEST_F(UiRendererTest, AnimationLooksScaleAndFadeTheirObject) {
    GameObject* canvas = MakeCanvas("Canvas");
    struct Case {
        AnimationLook look;
        double seconds;  // into a 1 s clip
        bool growsPastItsRect;
        bool visible;
    };
    const Case cases[] = {
        {AnimationLook::Pulse, 0.5, true, true},      // swollen mid-beat
        {AnimationLook::Pulse, 1.2, false, true},     // settled at the end
        {AnimationLook::Burst, 0.5, true, true},      // spreading, half faded
        {AnimationLook::Burst, 1.2, false, false},    // gone at the end
        {AnimationLook::Sparkle, 1.2, false, false},  // twinkled out
        {AnimationLook::None, 0.5, false, true},
    };
    for (const Case& c : cases) {
        GameObject* effect = MakeRect("Effect", canvas, {440, 860}, {200, 200});
        // The look applies to the object's children too.
        AddImage(MakeRect("Child", effect, {0, 0}, {200, 200}), kRed);
        auto* animator = effect->AddComponent<Animator>();
        animator->clip = std::make_shared<AnimationClip>("clip", 1.0f, c.look);
        const double end = world().time() + c.seconds;
        while (world().time() < end - 1e-9) {
            world().RunFrame();
        }
        auto shot = target->Capture(world());
        const Rgba centre = PixelAt(*shot, 540, 960);
        EXPECT_EQ(centre.r > 0, c.visible) << static_cast<int>(c.look) << " at " << c.seconds;
        // 110 px from the centre: outside the 200 px square unless it grew.
        const Rgba outside = PixelAt(*shot, 540 + 110, 960);
        EXPECT_EQ(outside.r > 0, c.growsPastItsRect)
            << static_cast<int>(c.look) << " at " << c.seconds;
        world().Destroy(effect);
        world().RunFrame();
    }
}

TEST_F(UiRendererTest, TextIsMeasuredWithTheFontsThatDrawIt) {
    ASSERT_NE(dynamic_cast<const TtfTextMeasurer*>(&TextMeasurer::Current()), nullptr)
        << "the renderer installs its measurer";
    GameObject* canvas = MakeCanvas("Canvas");
    struct Case {
        const char* text;
        float size;
    };
    const Case cases[] = {{"Hollowmere", 90}, {"어둠 속의 인형", 70}, {"かがみの部屋", 60}};
    std::vector<RichText*> texts;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        RichText* t = AddText(
            MakeRect("Text", canvas, {40, 200.0f + 300.0f * static_cast<float>(i)}, {1000, 200}),
            cases[i].text, cases[i].size);
        t->alignment = Alignment::MiddleLeft;
        texts.push_back(t);
    }
    auto shot = Shoot("measured-text");
    ASSERT_NE(shot, nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const float measured = texts[i]->Layout().width();
        const Ink ink =
            InkIn(*shot, {0, 200.0f + 300.0f * static_cast<float>(i), 1080, 200}, kBlackPx);
        ASSERT_GT(ink.count, 0) << cases[i].text;
        const auto drawn = static_cast<float>(ink.xMax - ink.xMin + 1);
        // Ink is a little narrower than the advance (side bearings), never wider by more.
        EXPECT_NEAR(drawn, measured, cases[i].size * 0.25f) << cases[i].text;
        EXPECT_NEAR(static_cast<float>(ink.xMin), 40.0f, cases[i].size * 0.15f) << cases[i].text;
    }
}

TEST_F(UiRendererTest, WrappingAutoSizeAndRunStylesFollowTheTextsLayout) {
    GameObject* canvas = MakeCanvas("Canvas");
    // Wraps inside a narrow rect.
    RichText* wrapped = AddText(MakeRect("Wrapped", canvas, {100, 1400}, {400, 400}),
                                "the mirror remembers every face", 60);
    // Shrinks to fit: far too long for its size at 72.
    RichText* fitted = AddText(MakeRect("Fitted", canvas, {100, 1000}, {400, 120}),
                               "a very long line that has to shrink", 72);
    fitted->enableAutoSizing = true;
    fitted->fontSizeMin = 10;
    fitted->fontSizeMax = 72;
    AddText(MakeRect("Plain", canvas, {100, 600}, {400, 150}), "abc", 80);
    AddText(MakeRect("Bold", canvas, {600, 600}, {400, 150}), "<b>abc</b>", 80);
    AddText(MakeRect("Colour", canvas, {100, 300}, {400, 150}), "<color=#00FF00>green</color>", 80,
            kRed);

    auto shot = Shoot("wrap-autosize-styles");
    ASSERT_NE(shot, nullptr);
    ASSERT_GT(wrapped->Layout().lines().size(), 1u);
    const Ink wrapInk = InkIn(*shot, {0, 1300, 1080, 620}, kBlackPx);
    EXPECT_GE(wrapInk.xMin, 100 - 4);
    EXPECT_LE(wrapInk.xMax, 500 + 4) << "wrapped text stays inside its rect";
    EXPECT_GT(wrapInk.yMax - wrapInk.yMin, 120) << "more than one line drawn";

    EXPECT_LT(fitted->EffectiveFontSize(), 72.0f);
    const Ink fitInk = InkIn(*shot, {0, 950, 1080, 220}, kBlackPx);
    EXPECT_GE(fitInk.xMin, 100 - 4);
    EXPECT_LE(fitInk.xMax, 500 + 4);

    const Ink plain = InkIn(*shot, {100, 600, 400, 150}, kBlackPx);
    const Ink bold = InkIn(*shot, {600, 600, 400, 150}, kBlackPx);
    EXPECT_GT(bold.count, plain.count * 11 / 10) << "bold draws heavier strokes";

    int green = 0;
    int red = 0;
    for (int y = 300; y < 450; ++y) {
        for (int x = 100; x < 500; ++x) {
            const Rgba p = PixelAt(*shot, x, y);
            green += p.g > 200 && p.r < 40 ? 1 : 0;
            red += p.r > 200 && p.g < 40 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 200) << "the run's colour";
    EXPECT_EQ(red, 0) << "not the text's own colour";
}

TEST_F(UiRendererTest, TextTexturesNoLongerDrawnAreFreed) {
    GameObject* canvas = MakeCanvas("Canvas");
    RichText* text = AddText(MakeRect("Counter", canvas, {100, 100}, {800, 200}), "0", 80);
    // Straight onto a surface, without reading each frame back.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(surface, nullptr);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    ASSERT_NE(sdl, nullptr);
    {
        UiRenderer renderer(sdl);
        const Letterbox box(1080, 1920, 1080, 1920);
        constexpr int kFrames = 300;
        for (int i = 0; i < kFrames; ++i) {
            text->SetText(std::to_string(i) + " 번째");
            renderer.Draw(world(), box);
            renderer.EndFrame();
        }
        // Every frame drew a new number; only what the recent frames drew is kept.
        const std::size_t kept = renderer.text().cachedCount();
        EXPECT_GT(kept, 0u);
        EXPECT_LE(kept, 2 * (TextPainter::kKeepFrames + 2));
        EXPECT_LT(kept, static_cast<std::size_t>(kFrames));
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
}

}  // namespace
}  // namespace engine::testing
