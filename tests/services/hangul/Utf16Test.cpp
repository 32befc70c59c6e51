#include "services/hangul/Utf16.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace services {
namespace {

TEST(Utf16Test, ConvertsWellFormedTextBothWays) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
    };
    const std::vector<Case> cases = {
        {"", u""},
        {"Hello, 1!\n", u"Hello, 1!\n"},
        {"\xC2\x80\xDF\xBF", u"\u0080\u07FF"},
        {"\xE0\xA0\x80\xEF\xBF\xBF", u"\u0800\uFFFF"},
        {"한국 ㄳ", u"한국 ㄳ"},
        {"\xF0\x90\x80\x80", u"\U00010000"},
        {"\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"a😀b", u"a😀b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
        EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8);
    }
}

TEST(Utf16Test, IllFormedUtf8BecomesReplacementCharacters) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    const std::vector<Case> cases = {
        {"stray continuation",
         "a\x80"
         "b",
         u"a\uFFFDb"},
        {"byte never used", "\xFF\xFE", u"\uFFFD\uFFFD"},
        {"overlong two bytes", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"cut at the end", "한\xED\x95", u"한\uFFFD"},
        {"cut four bytes", "\xF0\x9F\x98", u"\uFFFD"},
        {"cut before a letter",
         "\xED\x95"
         "a",
         u"\uFFFDa"},
        {"cut before a lead byte", "\xE1\x80\xED\x95\x9C", u"\uFFFD한"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16::FromUtf8(c.utf8), c.utf16);
    }
}

TEST(Utf16Test, LoneSurrogatesAreLeftOutOfUtf8) {
    const char16_t high = 0xD83D;
    const char16_t low = 0xDE00;
    struct Case {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    };
    const std::vector<Case> cases = {
        {"high at the end", {u'a', high}, "a"},
        {"low alone", {low, u'b'}, "b"},
        {"pair in the wrong order", {low, high}, ""},
        {"high before a pair", {high, high, low}, "😀"},
        {"high before a letter", {high, u'한'}, "한"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Utf16::ToUtf8(c.utf16), c.utf8);
    }
}

}  // namespace
}  // namespace services
