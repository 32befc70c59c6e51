#include "engine/ui/Utf8.h"

#include <algorithm>
#include <iterator>

namespace engine {

char32_t Utf8::Next(std::string_view text, std::size_t& i) {
    const auto byte = [&](std::size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    std::size_t length = 0;
    char32_t c = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1Fu;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0Fu;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07u;
        minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return kReplacement;
        }
        c = (c << 6) | (b & 0x3Fu);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    if (c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return c;
}

bool Utf8::BreaksAnywhere(char32_t c) {
    return (c >= 0x3040 && c <= 0x30FF) ||  // hiragana, katakana
           (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
           (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
           (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
           (c >= 0x20000 && c <= 0x3FFFF);  // CJK supplementary planes
}

namespace {

// Closing punctuation (ASCII, general and CJK, full-width forms), the iteration and
// prolonged-sound marks, and the small kana; sorted for the search.
constexpr char32_t kNoLineStart[] = {
    U'!',      U')',      U',',      U'.',      U':',      U';',      U'?',      U']',
    U'}',      U'\u2019', U'\u201D', U'\u2025', U'\u2026', U'\u3001', U'\u3002', U'\u3005',
    U'\u3009', U'\u300B', U'\u300D', U'\u300F', U'\u3011', U'\u3015', U'\u3017', U'\u3019',
    U'\u301C', U'\u301F', U'\u3041', U'\u3043', U'\u3045', U'\u3047', U'\u3049', U'\u3063',
    U'\u3083', U'\u3085', U'\u3087', U'\u308E', U'\u3095', U'\u3096', U'\u30A1', U'\u30A3',
    U'\u30A5', U'\u30A7', U'\u30A9', U'\u30C3', U'\u30E3', U'\u30E5', U'\u30E7', U'\u30EE',
    U'\u30F5', U'\u30F6', U'\u30FB', U'\u30FC', U'\uFF01', U'\uFF09', U'\uFF0C', U'\uFF0E',
    U'\uFF1A', U'\uFF1B', U'\uFF1F', U'\uFF3D', U'\uFF5D',
};
static_assert(std::is_sorted(std::begin(kNoLineStart), std::end(kNoLineStart)));

}  // namespace

bool Utf8::NeverStartsALine(char32_t c) {
    return std::binary_search(std::begin(kNoLineStart), std::end(kNoLineStart), c);
}

bool Utf8::IsWide(char32_t c) {
    return BreaksAnywhere(c) || (c >= 0x1100 && c <= 0x11FF) ||  // Hangul jamo
           (c >= 0x3000 && c <= 0x303F) ||                       // CJK punctuation
           (c >= 0x3130 && c <= 0x318F) ||                       // Hangul compatibility jamo
           (c >= 0xA960 && c <= 0xA97F) ||                       // Hangul jamo extended A
           (c >= 0xAC00 && c <= 0xD7AF) ||                       // Hangul syllables
           (c >= 0xD7B0 && c <= 0xD7FF) ||                       // Hangul jamo extended B
           (c >= 0xFF00 && c <= 0xFF60) ||                       // full-width forms
           (c >= 0xFFE0 && c <= 0xFFE6);
}

}  // namespace engine
