#include "services/xml/XmlLeafText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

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

}  // namespace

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
    for (const char c : text) {
        const auto code = static_cast<unsigned char>(c);
        if (code < 0x20 && c != '\t' && c != '\n' && c != '\r') {
            return code;
        }
    }
    return std::nullopt;
}

}  // namespace services
