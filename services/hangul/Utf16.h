#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace services {

// Conversion between UTF-8 (how texts are stored and drawn) and UTF-16 code units (how typed
// texts are measured). Neither direction throws: bad input is repaired, never rejected.
class Utf16 {
public:
    static constexpr char32_t kReplacement = U'\uFFFD';

    // Each ill-formed UTF-8 sequence (its longest valid-looking start, or one stray byte)
    // becomes one U+FFFD; overlong forms, encoded surrogates and values above U+10FFFF count as
    // ill-formed.
    static std::u16string FromUtf8(std::string_view utf8);

    // Lone surrogates cannot be written in UTF-8 and are left out.
    static std::string ToUtf8(std::u16string_view utf16);

    // Decodes the code point at `offset` and moves `offset` past it; an ill-formed sequence
    // gives kReplacement. `offset` must be below utf8.size().
    static char32_t DecodeNext(std::string_view utf8, std::size_t& offset);

    // Appends the UTF-8 form of `codePoint`, which must be a Unicode scalar value.
    static void AppendUtf8(std::string& out, char32_t codePoint);
};

}  // namespace services
