#include "engine/ui/RichText.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "engine/ui/ApproximateTextMeasurer.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UiTestWorld.h"
#include "engine/ui/Utf8.h"

namespace engine::testing {
namespace {

// Every code point 10 pixels per 10 of size, spaces included, and it counts its calls.
class CountingMeasurer final : public TextMeasurer {
public:
    float MeasureWidth(std::string_view utf8, float size, bool /*bold*/) const override {
        ++calls;
        float n = 0.0f;
        for (std::size_t i = 0; i < utf8.size();) {
            (void)Utf8::Next(utf8, i);
            n += 1.0f;
        }
        return n * size;
    }
    mutable int calls = 0;
};

std::vector<std::string> LineTexts(const TextLayout& layout, const std::vector<TextRun>& runs) {
    std::vector<std::string> out;
    for (const TextLine& line : layout.lines()) {
        std::string text;
        for (std::size_t k = 0; k < line.fragmentCount; ++k) {
            const TextFragment& f = layout.fragments()[line.firstFragment + k];
            text += runs[f.run].text.substr(f.begin, f.end - f.begin);
        }
        out.push_back(text);
    }
    return out;
}

TEST(ApproximateTextMeasurerTest, LatinIsNarrowAndHangulCjkAndKanaAreWide) {
    const ApproximateTextMeasurer m;
    struct Case {
        const char* text;
        float ems;
    };
    const Case cases[] = {
        {"", 0.0f},         {"abc", 1.65f}, {"a b", 1.65f},  {"가나다", 3.0f}, {"日本", 2.0f},
        {"かなカナ", 4.0f}, {"A가", 1.55f}, {"\xff", 0.55f}, {"ＡＢ", 2.0f},   {"é", 0.55f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(m.MeasureWidth(c.text, 20.0f, false), c.ems * 20.0f, 1e-4f) << c.text;
    }
}

// A text at size 1 wrapped to a width, and the lines it must give.
struct WrapCase {
    const char* text;
    float width;
    std::vector<std::string> lines;
};

void ExpectWraps(std::span<const WrapCase> cases) {
    const CountingMeasurer m;  // one size-unit per code point: a width of 10 at size 1 is 10
    for (const WrapCase& c : cases) {
        std::vector<TextRun> runs;
        TextMarkup::Parse(c.text, runs);
        TextLayout layout;
        layout.Build(runs, 1.0f, c.width, m);
        EXPECT_EQ(LineTexts(layout, runs), c.lines) << c.text << " at " << c.width;
        if (c.width > 0.0f) {
            EXPECT_LE(layout.width(), c.width) << c.text;
        }
    }
}

TEST(TextLayoutTest, WrapsAtSpacesBetweenCjkCharactersAndInsideOverlongWords) {
    const WrapCase cases[] = {
        {"aaa bbb", 10, {"aaa bbb"}},
        {"aaa bbb", 7, {"aaa bbb"}},      // fits exactly
        {"aaa bbb", 6, {"aaa ", "bbb"}},  // the space hangs at the wrap
        {"aaa   bbb", 5, {"aaa   ", "bbb"}},
        {"aaaaaaaa", 3, {"aaa", "aaa", "aa"}},
        {"ab cdefgh", 4, {"ab ", "cdef", "gh"}},
        {"日本語です", 2, {"日本", "語で", "す"}},
        // Closing punctuation and small kana never begin a line: they go down with the
        // character before them.
        {"日本語。です", 3, {"日本", "語。で", "す"}},
        {"あいうっえ", 3, {"あい", "うっえ"}},
        {"「はい」。", 3, {"「は", "い」。"}},
        {"한국 말입니다", 4, {"한국 ", "말입니다"}},  // Hangul breaks only at spaces
        {"a\nb c", 3, {"a", "b c"}},
        {"a\n\nb", 0, {"a", "", "b"}},
        {"long line without wrapping", 0, {"long line without wrapping"}},
        {"a\n", 10, {"a", ""}},
        {"", 10, {}},
    };
    ExpectWraps(cases);
}

TEST(TextLayoutTest, AFinishedCjkParagraphDoesNotEndOnOneOrTwoCharacters) {
    const WrapCase cases[] = {
        // Greedy would leave "さ。" alone: the line above hands two characters down.
        {"あいうえおかきくけこさ。", 10, {"あいうえおかきく", "けこさ。"}},
        {"墙上娃娃的影子握着一把刀。", 12, {"墙上娃娃的影子握着", "一把刀。"}},
        // Three lines: each line above gives what the balance needs.
        {"あいうえおかきくけこさしすせそた。", 8, {"あいうえおか", "きくけこさし", "すせそた。"}},
        // A paragraph ended by a line break counts as finished; the one after is left alone.
        {"あいうえおかきくけこさ\nた", 10, {"あいうえおかきく", "けこさ", "た"}},
        // Unfinished (no closing punctuation, no break after it): as it falls, since a typed
        // prefix would otherwise jump at every new line.
        {"あいうえおかきくけこさ", 10, {"あいうえおかきくけこ", "さ"}},
        // Balancing would need a fourth line: kept.
        {"あいうえおかき。", 3, {"あいう", "えおか", "き。"}},
        // Closing punctuation still never begins a line: "け」" moves down as one.
        {"あいうえおかきくけ」こ。", 10, {"あいうえおかき", "くけ」こ。"}},
        // Three characters are enough; Latin and Hangul last lines are not touched.
        {"あいうえおかきくけこさしす。", 10, {"あいうえおかきくけこ", "さしす。"}},
        {"あいうえおかきくけこ ok.", 10, {"あいうえおかきくけこ ", "ok."}},
        {"가나다라마바 사.", 7, {"가나다라마바 ", "사."}},
        // Nothing to balance against in one line.
        {"さ。", 10, {"さ。"}},
    };
    ExpectWraps(cases);
}

TEST(TextLayoutTest, AStyleChangeInsideAWordDoesNotSplitIt) {
    const CountingMeasurer m;
    std::vector<TextRun> runs;
    TextMarkup::Parse("xx ab<b>cd</b>", runs);
    TextLayout layout;
    layout.Build(runs, 1.0f, 5.0f, m);
    EXPECT_EQ(LineTexts(layout, runs), (std::vector<std::string>{"xx ", "abcd"}));
}

TEST(TextLayoutTest, LineHeightFollowsTheLargestSizeOnTheLine) {
    const CountingMeasurer m;
    std::vector<TextRun> runs;
    TextMarkup::Parse("<size=20>big</size> small\nsmall\n", runs);
    TextLayout layout;
    layout.Build(runs, 10.0f, 0.0f, m);
    ASSERT_EQ(layout.lines().size(), 3u);
    EXPECT_FLOAT_EQ(layout.lines()[0].height, 24.0f);
    EXPECT_FLOAT_EQ(layout.lines()[1].height, 12.0f);
    EXPECT_FLOAT_EQ(layout.lines()[2].height, 12.0f);  // the empty line after the last break
    EXPECT_FLOAT_EQ(layout.height(), 48.0f);
    EXPECT_FLOAT_EQ(layout.lines()[0].width, 60.0f + 10.0f + 50.0f);
    EXPECT_FLOAT_EQ(layout.width(), 120.0f);
}

using RichTextTest = UiTestWorld;

RichText* MakeText(GameObject* parent, Vector2 size, std::string text) {
    GameObject* o = UiTestWorld::MakeRect("Text", parent, {0, 0}, size);
    auto* t = o->AddComponent<RichText>();
    t->SetText(std::move(text));
    return t;
}

TEST_F(RichTextTest, DefaultsAndRunsFollowTheText) {
    GameObject* canvas = MakeCanvas("Canvas");
    RichText* t = MakeText(canvas, {400, 100}, "<b>one</b>");
    EXPECT_FALSE(t->raycastTarget);
    EXPECT_EQ(t->fontSize, 36.0f);
    EXPECT_EQ(t->alignment, Alignment::MiddleCenter);
    EXPECT_EQ(t->color, Color::White());
    ASSERT_EQ(t->ParsedRuns().size(), 1u);
    EXPECT_TRUE(t->ParsedRuns()[0].bold);

    t->SetText("two\nlines");
    EXPECT_EQ(t->ParsedRuns().size(), 3u);
    EXPECT_EQ(t->PlainText(), "two\nlines");
    EXPECT_EQ(t->EffectiveFontSize(), 36.0f);  // not auto-sizing
}

TEST_F(RichTextTest, AutoSizingPicksTheLargestSizeThatFits) {
    GameObject* canvas = MakeCanvas("Canvas");
    RichText* shortText = MakeText(canvas, {1000, 200}, "Stage 1");
    shortText->enableAutoSizing = true;
    shortText->fontSizeMin = 20;
    shortText->fontSizeMax = 80;
    EXPECT_EQ(shortText->EffectiveFontSize(), 80.0f);

    const std::string story =
        "The lantern flickered as the door behind her closed without a sound, and the "
        "hallway she remembered was no longer where it had been.";
    RichText* longText = MakeText(canvas, {300, 200}, story);
    longText->enableAutoSizing = true;
    longText->fontSizeMin = 10;
    longText->fontSizeMax = 80;
    const float size = longText->EffectiveFontSize();
    EXPECT_LT(size, 80.0f);
    EXPECT_GE(size, 10.0f);
    EXPECT_EQ(size, static_cast<float>(static_cast<int>(size)));  // whole sizes only
    const Rect r = RectOf(&longText->gameObject()).rect();
    EXPECT_TRUE(longText->Layout().FitsIn(r.width, r.height));
    // One size larger no longer fits.
    TextLayout larger;
    larger.Build(longText->ParsedRuns(), size + 1.0f, r.width, TextMeasurer::Current());
    EXPECT_FALSE(larger.FitsIn(r.width, r.height));

    // Nothing fits: the smallest size allowed.
    RichText* tiny = MakeText(canvas, {30, 10}, story);
    tiny->enableAutoSizing = true;
    tiny->fontSizeMin = 12;
    tiny->fontSizeMax = 40;
    EXPECT_EQ(tiny->EffectiveFontSize(), 12.0f);
}

TEST_F(RichTextTest, AutoSizeIsKeptUntilTheTextSizesOrRectChange) {
    const CountingMeasurer m;
    TextMeasurer::SetCurrent(&m);
    GameObject* canvas = MakeCanvas("Canvas");
    RichText* t = MakeText(canvas, {100, 100}, "aaaa bbbb cccc dddd");
    t->enableAutoSizing = true;
    t->fontSizeMin = 1;
    t->fontSizeMax = 50;

    // Four words of four on lines of 100: size 20 puts one word per line (4 * 24 = 96 high).
    EXPECT_EQ(t->EffectiveFontSize(), 20.0f);
    const int calls = m.calls;
    EXPECT_EQ(t->EffectiveFontSize(), 20.0f);
    world().RunFrame();
    EXPECT_EQ(m.calls, calls);  // cached

    RectOf(&t->gameObject()).sizeDelta = {200, 100};  // two words per line: 2 lines of 40
    EXPECT_EQ(t->EffectiveFontSize(), 22.0f);
    EXPECT_GT(m.calls, calls);

    t->SetText("aaaa");
    EXPECT_EQ(t->EffectiveFontSize(), 50.0f);
    t->fontSizeMax = 30;
    EXPECT_EQ(t->EffectiveFontSize(), 30.0f);
}

TEST_F(RichTextTest, LinesArePlacedByTheAlignment) {
    const CountingMeasurer m;
    TextMeasurer::SetCurrent(&m);
    GameObject* canvas = MakeCanvas("Canvas");
    RichText* t = MakeText(canvas, {100, 100}, "abc\nde");  // rect (0, 0, 100, 100)
    t->fontSize = 10;                                       // lines 30 and 20 wide, 12 high
    struct Case {
        Alignment alignment;
        Rect first;
        Rect second;
    };
    const Case cases[] = {
        {Alignment::TopLeft, {0, 88, 30, 12}, {0, 76, 20, 12}},
        {Alignment::MiddleCenter, {35, 50, 30, 12}, {40, 38, 20, 12}},
        {Alignment::BottomRight, {70, 12, 30, 12}, {80, 0, 20, 12}},
    };
    for (const Case& c : cases) {
        t->alignment = c.alignment;
        EXPECT_EQ(t->LineRect(0), c.first) << static_cast<int>(c.alignment);
        EXPECT_EQ(t->LineRect(1), c.second) << static_cast<int>(c.alignment);
    }
    EXPECT_EQ(t->LineRect(2), Rect{});
}

// Where each code point of the shown text starts: (x, bottom of its line) in local space.
std::vector<Vector2> CharacterPlaces(const RichText& t) {
    const TextMeasurer& m = TextMeasurer::Current();
    const TextLayout& layout = t.Layout();
    const std::vector<TextRun>& runs = t.ParsedRuns();
    std::vector<Vector2> places;
    for (std::size_t l = 0; l < layout.lines().size(); ++l) {
        const TextLine& line = layout.lines()[l];
        const Rect r = t.LineRect(l);
        for (std::size_t k = 0; k < line.fragmentCount; ++k) {
            const TextFragment& f = layout.fragments()[line.firstFragment + k];
            const std::string_view text = runs[f.run].text;
            for (std::size_t i = f.begin; i < f.end;) {
                places.push_back(
                    {r.x + f.x + m.MeasureWidth(text.substr(f.begin, i - f.begin), f.size, false),
                     r.y});
                (void)Utf8::Next(text, i);
            }
        }
    }
    return places;
}

TEST_F(RichTextTest, TypedTextNeverMovesACharacter) {
    const CountingMeasurer m;  // 10 pixels a character at size 10
    TextMeasurer::SetCurrent(&m);
    GameObject* canvas = MakeCanvas("Canvas");
    struct Case {
        const char* whole;
        Alignment alignment;
        bool autoSize;
    };
    const Case cases[] = {
        // A "。" in the middle of the paragraph: typed up to it, the prefix looks finished.
        {"あいうえおかきくけこさし。すせそたちつてと。", Alignment::TopLeft, false},
        // The same centred and auto-sized: the block's size and place come from the whole.
        {"あいうえおかきくけこさし。すせそたちつてと。", Alignment::MiddleCenter, true},
        // A paragraph closed by a line break is balanced only once the break is typed.
        {"あいうえおかきくけこさ\nたちつ。", Alignment::TopLeft, false},
        // Words longer than a line and wraps at spaces.
        {"one twothreefourfive six seven", Alignment::MiddleCenter, false},
    };
    for (const Case& c : cases) {
        RichText* t = MakeText(canvas, {100, 100}, "");
        t->fontSize = 10;
        t->enableAutoSizing = c.autoSize;
        t->fontSizeMin = 5;
        t->fontSizeMax = 10;
        t->alignment = c.alignment;
        const std::string whole = c.whole;
        t->SetText(whole);
        const std::vector<Vector2> final = CharacterPlaces(*t);
        const float finalSize = t->EffectiveFontSize();
        for (std::size_t end = 0; end < whole.size();) {
            (void)Utf8::Next(whole, end);
            t->SetTypedText(whole.substr(0, end), whole);
            EXPECT_EQ(t->EffectiveFontSize(), finalSize) << c.whole << " at " << end;
            const std::vector<Vector2> places = CharacterPlaces(*t);
            ASSERT_LE(places.size(), final.size()) << c.whole << " at " << end;
            for (std::size_t i = 0; i < places.size(); ++i) {
                EXPECT_EQ(places[i], final[i])
                    << c.whole << " typed to byte " << end << ", character " << i;
            }
        }
    }
    // A syllable still being composed starts where the finished one will.
    RichText* t = MakeText(canvas, {100, 100}, "");
    t->fontSize = 10;
    t->SetText("가나다라마 바사");
    const std::vector<Vector2> final = CharacterPlaces(*t);
    t->SetTypedText("가나다라마 ㅂ", "가나다라마 바사");
    const std::vector<Vector2> places = CharacterPlaces(*t);
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places[6], final[6]);
}

}  // namespace
}  // namespace engine::testing
