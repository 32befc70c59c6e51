#include "services/hangul/Utf16.h"

#include <cassert>
#include <cstdint>

namespace services {

namespace {

bool IsContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
    return byte >= low && byte <= high;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

char32_t Utf16::DecodeNext(std::string_view utf8, std::size_t& offset) {
    assert(offset < utf8.size());
    const auto lead = static_cast<unsigned char>(utf8[offset]);
    ++offset;
    if (lead < 0x80) {
        return lead;
    }

    // The number of continuation bytes and the allowed range of the first one; the narrower
    // ranges after E0, ED, F0 and F4 shut out overlong forms, surrogates and values past
    // U+10FFFF.
    std::size_t count = 0;
    unsigned char firstLow = 0x80;
    unsigned char firstHigh = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        value = lead & 0x0Fu;
        if (lead == 0xE0) {
            firstLow = 0xA0;
        } else if (lead == 0xED) {
            firstHigh = 0x9F;
        }
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        value = lead & 0x07u;
        if (lead == 0xF0) {
            firstLow = 0x90;
        } else if (lead == 0xF4) {
            firstHigh = 0x8F;
        }
    } else {
        return kReplacement;  // a stray continuation byte, C0, C1 or F5..FF
    }

    for (std::size_t i = 0; i < count; ++i) {
        if (offset >= utf8.size()) {
            return kReplacement;
        }
        const auto byte = static_cast<unsigned char>(utf8[offset]);
        const bool valid =
            i == 0 ? IsContinuation(byte, firstLow, firstHigh) : IsContinuation(byte);
        if (!valid) {
            // The offending byte is not consumed: it may start the next code point.
            return kReplacement;
        }
        value = (value << 6) | (byte & 0x3Fu);
        ++offset;
    }
    return value;
}

void Utf16::AppendUtf8(std::string& out, char32_t codePoint) {
    assert(codePoint <= 0x10FFFF && (codePoint < 0xD800 || codePoint > 0xDFFF));
    const auto byte = [&out](std::uint32_t b) { out.push_back(static_cast<char>(b)); };
    const auto cp = static_cast<std::uint32_t>(codePoint);
    if (cp < 0x80) {
        byte(cp);
    } else if (cp < 0x800) {
        byte(0xC0 | (cp >> 6));
        byte(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        byte(0xE0 | (cp >> 12));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    } else {
        byte(0xF0 | (cp >> 18));
        byte(0x80 | ((cp >> 12) & 0x3F));
        byte(0x80 | ((cp >> 6) & 0x3F));
        byte(0x80 | (cp & 0x3F));
    }
}

std::u16string Utf16::FromUtf8(std::string_view utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        const char32_t cp = DecodeNext(utf8, offset);
        if (cp < 0x10000) {
            out.push_back(static_cast<char16_t>(cp));
        } else {
            const char32_t v = cp - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16::ToUtf8(std::u16string_view utf16) {
    std::string out;
    out.reserve(utf16.size() * 3);
    for (std::size_t i = 0; i < utf16.size(); ++i) {
        const char16_t unit = utf16[i];
        if (IsHighSurrogate(unit)) {
            if (i + 1 < utf16.size() && IsLowSurrogate(utf16[i + 1])) {
                const char32_t high = unit - 0xD800u;
                const char32_t low = utf16[i + 1] - 0xDC00u;
                AppendUtf8(out, 0x10000 + ((high << 10) | low));
                ++i;
            }
        } else if (!IsLowSurrogate(unit)) {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

}  // namespace services
