#pragma once

#include <string_view>

namespace engine {

// Small ASCII-only text helpers shared by the parsers (markup tags, colour texts, SQL names).
class Ascii {
public:
    [[nodiscard]] static constexpr char Lower(char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c;
    }
    [[nodiscard]] static constexpr bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (Lower(a[i]) != Lower(b[i])) {
                return false;
            }
        }
        return true;
    }
    // The value of a hexadecimal digit, or -1.
    [[nodiscard]] static constexpr int HexDigit(char c) {
        if (c >= '0' && c <= '9') {
            return c - '0';
        }
        if (c >= 'a' && c <= 'f') {
            return c - 'a' + 10;
        }
        if (c >= 'A' && c <= 'F') {
            return c - 'A' + 10;
        }
        return -1;
    }
};

}  // namespace engine
