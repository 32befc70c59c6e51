#include "backends/sdl/FontChain.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "backends/sdl/TtfTextMeasurer.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/base/Log.h"
#include "sdl/SdlTestWorld.h"

namespace engine::testing {
namespace {

const FontFace kNanum{"/usr/share/fonts/truetype/nanum/NanumGothic.ttf", 0, {}, 0};
const FontFace kNotoKr{"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc", 1, {}, 0};
const FontFace kMissing{"/nonexistent/fonts/Ghost.ttf", 0, {}, 0};
// Latin letters only: no Hangul, no kana, no ideographs.
const FontFace kLatinOnly{"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 0, {}, 0};

struct Piece {
    int face;
    std::string text;
    friend bool operator==(const Piece&, const Piece&) = default;
};

std::vector<Piece> SplitInto(FontChain& fonts, std::string_view utf8) {
    std::string text;
    std::vector<FontSegment> segments;
    fonts.Split(utf8, text, segments);
    std::vector<Piece> out;
    for (const FontSegment& s : segments) {
        out.push_back({s.face, text.substr(s.begin, s.end - s.begin)});
        EXPECT_EQ(text[s.end], '\0') << "each segment ends in a NUL for the font library";
    }
    return out;
}

TEST(FontChainTest, EachCodePointComesFromTheFirstFaceThatHasIt) {
    FontChain fonts({kNanum, kNotoKr});
    ASSERT_EQ(fonts.faceCount(), 2);
    // Nanum Gothic has Hangul, kana and Latin but not the iteration mark 々 (U+3005).
    struct Case {
        const char* text;
        std::vector<Piece> pieces;
    };
    const std::vector<Case> cases = {
        {"가나 abc", {{0, "가나 abc"}}},
        {"時々", {{0, "時"}, {1, "々"}}},
        {"가 々 b", {{0, "가 "}, {1, "々 "}, {0, "b"}}},  // a space stays with what precedes it
        {"a\tb\x01", {{0, "a b"}}},                       // a tab reads as a space; controls go
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitInto(fonts, c.text), c.pieces) << c.text;
    }
}

TEST(FontChainTest, ACodePointNoFaceHasIsLeftOutWithOneWarning) {
    FontChain fonts({kNotoKr});
    LogCapture log;
    EXPECT_EQ(SplitInto(fonts,
                        "a\xF0\x9F\x98\x80"
                        "b"),
              (std::vector<Piece>{{0, "ab"}}));
    EXPECT_EQ(SplitInto(fonts, "\xF0\x9F\x98\x80"), std::vector<Piece>{});
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(log.ContainsText("U+1F600"));
}

// While a face is still on its way, the letters it may bring are left out quietly but counted.
TEST(FontChainTest, ACodePointMissingWhileFacesAreAwaitedIsCountedWithoutAWarning) {
    FontChain fonts({kLatinOnly});
    fonts.SetAwaitingFaces(true);
    LogCapture log;
    EXPECT_EQ(SplitInto(fonts, "a\uD560b"), (std::vector<Piece>{{0, "ab"}}));
    EXPECT_EQ(fonts.missingCount(), 1u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u);
    ASSERT_TRUE(fonts.AddFace(kNotoKr));
    EXPECT_EQ(fonts.missingCount(), 0u);
    fonts.SetAwaitingFaces(false);
    EXPECT_EQ(SplitInto(fonts, "a\uD560\xF4\x8F\xBF\xBD"),
              (std::vector<Piece>{{0, "a"}, {1, "\uD560"}}));
    EXPECT_EQ(fonts.missingCount(), 1u);
    EXPECT_TRUE(log.ContainsText("U+10FFFD")) << "with nothing more to come, a warning";
}

TEST(FontChainTest, AFontFileThatCannotOpenIsNamedAndSkipped) {
    LogCapture log;
    FontChain fonts({kMissing, kNanum});
    EXPECT_EQ(fonts.faceCount(), 1);
    EXPECT_TRUE(log.ContainsText("/nonexistent/fonts/Ghost.ttf"));
    EXPECT_EQ(fonts.FaceFor(U'가'), 0);
}

using FontArrivalTest = SdlTestWorld;

// A page starts with the fonts of its first screen and gets the other scripts' fonts later.
// Text shown before a script's font is there lacks those letters; once the font is added the
// same text objects are laid out and rendered again with it, without being touched.
TEST_F(FontArrivalTest, TextShownBeforeItsFontArrivesIsDrawnWhenItDoes) {
    LogCapture log;
    target = std::make_unique<SoftwareRenderTarget>(std::vector<FontFace>{kLatinOnly});
    ASSERT_EQ(target->ui()->fonts().faceCount(), 1) << "fonts-dejavu-core (scripts/bootstrap)";
    GameObject* canvas = MakeCanvas("Canvas");
    const Rect latinArea{100, 1000, 800, 200};
    const Rect hangulArea{100, 100, 800, 200};
    RichText* latin =
        AddText(MakeRect("Latin", canvas, {latinArea.x, latinArea.y}, {800, 200}), "Stage", 80);
    RichText* hangul = AddText(MakeRect("Hangul", canvas, {hangulArea.x, hangulArea.y}, {800, 200}),
                               "할로우미어", 80);

    auto before = target->Capture(world());
    ASSERT_NE(before, nullptr);
    EXPECT_EQ(InkIn(*before, hangulArea, {0, 0, 0}).count, 0) << "no face has Hangul yet";
    EXPECT_GT(InkIn(*before, latinArea, {0, 0, 0}).count, 0);
    EXPECT_FLOAT_EQ(hangul->Layout().width(), 0.0f) << "the missing letters take no room";
    const float latinWidth = latin->Layout().width();
    const std::uint64_t revision = target->ui()->measurer().revision();

    // A font that cannot be opened changes nothing.
    EXPECT_FALSE(target->AddFont(kMissing));
    EXPECT_TRUE(log.ContainsText("/nonexistent/fonts/Ghost.ttf"));
    EXPECT_EQ(target->ui()->measurer().revision(), revision);

    ASSERT_TRUE(target->AddFont(kNotoKr));
    EXPECT_NE(target->ui()->measurer().revision(), revision);
    auto after = target->Capture(world());
    ASSERT_NE(after, nullptr);
    EXPECT_GT(InkIn(*after, hangulArea, {0, 0, 0}).count, 0) << "drawn with the added face";
    EXPECT_GT(hangul->Layout().width(), 4 * 80.0f * 0.8f) << "five wide letters, laid out anew";
    EXPECT_FLOAT_EQ(latin->Layout().width(), latinWidth) << "the first face still draws Latin";
    EXPECT_EQ(target->ui()->fonts().FaceFor(U'할'), 1);
}

using FontlessTest = SdlTestWorld;

TEST_F(FontlessTest, WithoutAnyFontTextIsNotDrawnAndSizedApproximately) {
    LogCapture log;
    target = std::make_unique<SoftwareRenderTarget>(std::vector<FontFace>{kMissing});
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "No font of the text font chain could be opened; text is not drawn"));
    GameObject* canvas = MakeCanvas("Canvas");
    RichText* text = AddText(MakeRect("Text", canvas, {100, 100}, {800, 200}), "할로우미어", 80);
    auto shot = target->Capture(world());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(InkIn(*shot, {0, 0, 1080, 1920}, {0, 0, 0}).count, 0);
    EXPECT_FLOAT_EQ(text->Layout().width(), 5 * 80.0f) << "five wide characters, one em each";
}

}  // namespace
}  // namespace engine::testing
