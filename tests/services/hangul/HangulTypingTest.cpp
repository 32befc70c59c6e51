#include "services/hangul/HangulTyping.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "services/hangul/Utf16.h"

namespace services {
namespace {

struct TypingCase {
    std::string text;
    std::int32_t steps;
    std::vector<std::string> shown;  // after 1, 2, ... steps
};

// Each text is checked through both the UTF-16 and the UTF-8 entry points.
TEST(HangulTypingTest, TypesTextsKeyByKey) {
    const std::vector<TypingCase> cases = {
        {"한국", 6, {"ㅎ", "하", "한", "한ㄱ", "한구", "한국"}},
        {"괜", 4, {"ㄱ", "고", "괘", "괜"}},
        {"닭", 4, {"ㄷ", "다", "달", "닭"}},
        {"뷁", 5, {"ㅂ", "부", "붸", "뷀", "뷁"}},
        {"ㄳ", 2, {"ㄱ", "ㄳ"}},
        {"ㅢ", 2, {"ㅡ", "ㅢ"}},
        {"ㄲ", 1, {"ㄲ"}},
        {"a 한", 5, {"a", "a ", "a ㅎ", "a 하", "a 한"}},
        {"와\n!", 5, {"ㅇ", "오", "와", "와\n", "와\n!"}},
        {"", 0, {}},
    };
    for (const TypingCase& c : cases) {
        SCOPED_TRACE(c.text);
        const std::u16string text = Utf16::FromUtf8(c.text);
        ASSERT_EQ(c.shown.size(), static_cast<std::size_t>(c.steps));
        EXPECT_EQ(HangulTyping::TypingStepCount(text), c.steps);
        EXPECT_EQ(HangulTyping::TypingStepCount(std::string_view(c.text)), c.steps);

        for (const std::int32_t none : {std::numeric_limits<std::int32_t>::min(), -1, 0}) {
            EXPECT_EQ(HangulTyping::TypedPrefix(text, none), u"");
            EXPECT_EQ(HangulTyping::TypedPrefixUtf8(c.text, none), "");
        }
        for (std::int32_t n = 1; n <= c.steps; ++n) {
            SCOPED_TRACE(n);
            const std::string& expected = c.shown[static_cast<std::size_t>(n - 1)];
            EXPECT_EQ(HangulTyping::TypedPrefix(text, n), Utf16::FromUtf8(expected));
            EXPECT_EQ(HangulTyping::TypedPrefixUtf8(c.text, n), expected);
        }
        for (const std::int32_t beyond : {c.steps + 1, std::numeric_limits<std::int32_t>::max()}) {
            EXPECT_EQ(HangulTyping::TypedPrefix(text, beyond), text);
            EXPECT_EQ(HangulTyping::TypedPrefixUtf8(c.text, beyond), c.text);
        }
    }
}

TEST(HangulTypingTest, CompoundLettersShowTheirFirstPartAfterOneStep) {
    const std::map<char16_t, char16_t> firstParts = {
        {u'ㄳ', u'ㄱ'}, {u'ㄵ', u'ㄴ'}, {u'ㄶ', u'ㄴ'}, {u'ㄺ', u'ㄹ'}, {u'ㄻ', u'ㄹ'},
        {u'ㄼ', u'ㄹ'}, {u'ㄽ', u'ㄹ'}, {u'ㄾ', u'ㄹ'}, {u'ㄿ', u'ㄹ'}, {u'ㅀ', u'ㄹ'},
        {u'ㅄ', u'ㅂ'}, {u'ㅘ', u'ㅗ'}, {u'ㅙ', u'ㅗ'}, {u'ㅚ', u'ㅗ'}, {u'ㅝ', u'ㅜ'},
        {u'ㅞ', u'ㅜ'}, {u'ㅟ', u'ㅜ'}, {u'ㅢ', u'ㅡ'},
    };
    for (char16_t letter = u'\u3131'; letter <= u'\u3163'; ++letter) {
        SCOPED_TRACE(static_cast<int>(letter));
        const std::u16string text(1, letter);
        const auto found = firstParts.find(letter);
        if (found == firstParts.end()) {
            EXPECT_EQ(HangulTyping::TypingStepCount(text), 1);
            EXPECT_EQ(HangulTyping::TypedPrefix(text, 1), text);
        } else {
            EXPECT_EQ(HangulTyping::TypingStepCount(text), 2);
            EXPECT_EQ(HangulTyping::TypedPrefix(text, 1), std::u16string(1, found->second));
            EXPECT_EQ(HangulTyping::TypedPrefix(text, 2), text);
        }
    }
}

// The letters of the initials are spread over the compatibility block between the final
// clusters; after one step a syllable shows the letter of its own initial.
TEST(HangulTypingTest, FirstStepOfASyllableIsTheLetterOfItsInitial) {
    const std::u16string initials = u"ㄱㄲㄴㄷㄸㄹㅁㅂㅃㅅㅆㅇㅈㅉㅊㅋㅌㅍㅎ";
    ASSERT_EQ(initials.size(), 19u);
    for (int initial = 0; initial < 19; ++initial) {
        SCOPED_TRACE(initial);
        // The syllable with vowel ㅏ and no final, e.g. 가, 까, 나.
        const std::u16string syllable(1, static_cast<char16_t>(0xAC00 + initial * 588));
        EXPECT_EQ(HangulTyping::TypedPrefix(syllable, 1),
                  std::u16string(1, initials[static_cast<std::size_t>(initial)]));
    }
}

TEST(HangulTypingTest, EverySyllableTypesToItself) {
    std::map<std::int32_t, int> syllablesByStepCount;
    for (char16_t c = 0xAC00; c <= 0xD7A3; ++c) {
        const std::u16string syllable(1, c);
        const std::int32_t steps = HangulTyping::TypingStepCount(syllable);
        ASSERT_GE(steps, 2) << static_cast<int>(c);
        ASSERT_LE(steps, 5) << static_cast<int>(c);
        ASSERT_EQ(HangulTyping::TypedPrefix(syllable, steps), syllable) << static_cast<int>(c);
        ASSERT_NE(HangulTyping::TypedPrefix(syllable, steps - 1), syllable) << static_cast<int>(c);
        for (std::int32_t n = 1; n < steps; ++n) {
            ASSERT_EQ(HangulTyping::TypedPrefix(syllable, n).size(), 1u) << static_cast<int>(c);
        }
        ++syllablesByStepCount[steps];
    }
    // 19 initials each with: 14 simple vowels without a final (2 steps); simple vowels with one
    // of 16 single finals, or 7 compound vowels without a final (3); simple vowels with one of
    // 11 clusters, or compound vowels with a single final (4); compound vowels with a cluster
    // (5).
    const std::map<std::int32_t, int> expected = {
        {2, 19 * 14}, {3, 19 * (14 * 16 + 7)}, {4, 19 * (14 * 11 + 7 * 16)}, {5, 19 * 7 * 11}};
    EXPECT_EQ(syllablesByStepCount, expected);
}

TEST(HangulTypingTest, EachHalfOfASurrogatePairIsAStep) {
    const std::u16string emoji = u"😀";
    ASSERT_EQ(emoji.size(), 2u);
    EXPECT_EQ(HangulTyping::TypingStepCount(emoji), 2);
    EXPECT_EQ(HangulTyping::TypedPrefix(emoji, 1), emoji.substr(0, 1));
    EXPECT_EQ(HangulTyping::TypedPrefix(emoji, 2), emoji);

    // Half a pair has no UTF-8 form, so the character is not shown until both halves are typed.
    EXPECT_EQ(HangulTyping::TypingStepCount(std::string_view("😀")), 2);
    EXPECT_EQ(HangulTyping::TypedPrefixUtf8("😀", 1), "");
    EXPECT_EQ(HangulTyping::TypedPrefixUtf8("😀", 2), "😀");
    EXPECT_EQ(HangulTyping::TypedPrefixUtf8("한😀다", 4), "한");
    EXPECT_EQ(HangulTyping::TypedPrefixUtf8("한😀다", 5), "한😀");
    EXPECT_EQ(HangulTyping::TypedPrefixUtf8("한😀다", 6), "한😀ㄷ");
}

// Typing UTF-8 text is typing its UTF-16 form and converting back, ill-formed bytes included.
TEST(HangulTypingTest, Utf8TypingMatchesTheUtf16Form) {
    const std::string text = "<b>뷁</b> ㄳ\xFF😀 괜\xE0\x80 a\xED\x95";
    const std::u16string units = Utf16::FromUtf8(text);
    const std::int32_t steps = HangulTyping::TypingStepCount(units);
    EXPECT_EQ(HangulTyping::TypingStepCount(std::string_view(text)), steps);
    for (std::int32_t n = -1; n <= steps + 1; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(HangulTyping::TypedPrefixUtf8(text, n),
                  Utf16::ToUtf8(HangulTyping::TypedPrefix(units, n)));
    }
    EXPECT_EQ(HangulTyping::TypedPrefixUtf8(text, steps), Utf16::ToUtf8(units));
}

}  // namespace
}  // namespace services
