#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

// Reading UTF-8 text one code point at a time, and the character classes text layout needs.
class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at byte `i`, advancing `i` past it. A malformed sequence reads as one
    // U+FFFD per bad byte, so that every byte is consumed and nothing loops.
    [[nodiscard]] static char32_t Next(std::string_view text, std::size_t& i);
    // Hangul, CJK ideographs, kana and full-width forms: drawn about one em wide.
    [[nodiscard]] static bool IsWide(char32_t c);
    // CJK ideographs and kana, between which a line may break without a space. Hangul, like
    // Latin, breaks only at spaces.
    [[nodiscard]] static bool BreaksAnywhere(char32_t c);
    // Closing punctuation, small kana and the like, which must not begin a line: they stay on
    // the line of the character before them.
    [[nodiscard]] static bool NeverStartsALine(char32_t c);
    [[nodiscard]] static bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000; }
};

}  // namespace engine
