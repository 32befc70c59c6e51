#include "services/xml/XmlLeafText.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "services/hangul/Utf16.h"

namespace services {
namespace {

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Drops a leading '+', which XML Schema allows and std::from_chars does not, when a number
// follows it.
std::string_view WithoutPlus(std::string_view text) {
    if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
        return text.substr(1);
    }
    return text;
}

// Char of XML 1.0: tab, line feed, carriage return and everything from U+0020 up but the
// surrogates and U+FFFE, U+FFFF.
bool IsXmlChar(std::uint32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
           (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

// The character of "#N" or "#xH" (the reference without '&' and ';'), if it is one XML allows.
std::optional<std::uint32_t> CharacterOf(std::string_view body) {
    const bool hex = body.size() > 1 && body[1] == 'x';
    const std::string_view digits = body.substr(hex ? 2 : 1);
    std::uint32_t code = 0;
    const auto result =
        std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size() ||
        !IsXmlChar(code)) {
        return std::nullopt;
    }
    return code;
}

}  // namespace

engine::Result<std::string> XmlLeafText::ExpandReferences(std::string_view raw) {
    static constexpr std::pair<std::string_view, char> kEntities[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"apos", '\''}, {"quot", '"'}};
    std::string out;
    out.reserve(raw.size());
    std::size_t i = 0;
    while (i < raw.size()) {
        const std::size_t amp = raw.find('&', i);
        out.append(raw.substr(i, amp == std::string_view::npos ? amp : amp - i));
        if (amp == std::string_view::npos) {
            break;
        }
        const std::size_t semicolon = raw.find(';', amp);
        // A name or a number is short; a far ';' belongs to other text.
        constexpr std::size_t kLongestReference = 32;
        if (semicolon == std::string_view::npos || semicolon == amp + 1 ||
            semicolon - amp > kLongestReference) {
            return engine::Error("a bare '&' in the text (write &amp; for the character)");
        }
        const std::string_view body = raw.substr(amp + 1, semicolon - amp - 1);
        const std::string reference = '&' + std::string(body) + ';';
        if (body.front() == '#') {
            const std::optional<std::uint32_t> code = CharacterOf(body);
            if (!code) {
                return engine::Error("the character reference " + reference +
                                     " names no character that XML allows (U+0000 and most "
                                     "control characters are not)");
            }
            Utf16::AppendUtf8(out, static_cast<char32_t>(*code));
        } else {
            const auto* entity = std::find_if(std::begin(kEntities), std::end(kEntities),
                                              [&](const auto& e) { return e.first == body; });
            if (entity == std::end(kEntities)) {
                return engine::Error(
                    "the entity " + reference +
                    " is not defined (XML defines &lt; &gt; &amp; &apos; &quot; only)");
            }
            out += entity->second;
        }
        i = semicolon + 1;
    }
    return out;
}

std::string XmlLeafText::FormatInt(std::int32_t value) {
    return std::to_string(value);
}

std::string XmlLeafText::FormatFloat(float value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0.0f ? "INF" : "-INF";
    }
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

std::string XmlLeafText::FormatBool(bool value) {
    return value ? "true" : "false";
}

std::optional<std::int32_t> XmlLeafText::ParseInt(std::string_view text) {
    text = WithoutPlus(Trim(text));
    if (text.empty()) {
        return std::nullopt;
    }
    std::int32_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> XmlLeafText::ParseFloat(std::string_view text) {
    text = Trim(text);
    if (text == "INF" || text == "+INF") {
        return std::numeric_limits<float>::infinity();
    }
    if (text == "-INF") {
        return -std::numeric_limits<float>::infinity();
    }
    if (text == "NaN") {
        return std::numeric_limits<float>::quiet_NaN();
    }
    text = WithoutPlus(text);
    // A mantissa starts with a digit or a point; this keeps out the "inf", "nan" and hex forms
    // that std::from_chars would take.
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() <= start || !(IsDigit(text[start]) || text[start] == '.')) {
        return std::nullopt;
    }
    float value = 0.0f;
    const auto result =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> XmlLeafText::ParseBool(std::string_view text) {
    text = Trim(text);
    if (text == "true" || text == "1") {
        return true;
    }
    if (text == "false" || text == "0") {
        return false;
    }
    return std::nullopt;
}

std::string_view XmlLeafText::Trim(std::string_view text) {
    while (!text.empty() && IsXmlSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsXmlSpace(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

std::optional<unsigned> XmlLeafText::FirstForbiddenChar(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto code = static_cast<unsigned char>(text[i]);
        if (code < 0x20 && code != '\t' && code != '\n' && code != '\r') {
            return code;
        }
        // U+FFFE and U+FFFF (EF BF BE, EF BF BF) are not XML characters either; nor is a
        // surrogate written out as UTF-8 (ED A0..BF xx).
        if (code == 0xEF && i + 2 < text.size() &&
            static_cast<unsigned char>(text[i + 1]) == 0xBF &&
            (static_cast<unsigned char>(text[i + 2]) & 0xFE) == 0xBE) {
            return 0xFFFEu | (static_cast<unsigned char>(text[i + 2]) & 1u);
        }
        if (code == 0xED && i + 2 < text.size() &&
            (static_cast<unsigned char>(text[i + 1]) & 0xE0) == 0xA0) {
            return 0xD000u | ((static_cast<unsigned>(text[i + 1]) & 0x3Fu) << 6) |
                   (static_cast<unsigned>(text[i + 2]) & 0x3Fu);
        }
    }
    return std::nullopt;
}

}  // namespace services
