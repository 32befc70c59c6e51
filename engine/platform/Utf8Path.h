#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// The filesystem library spells UTF-8 as char8_t; the rest of the code keeps UTF-8 in plain
// strings (names from content, messages). These two cross between them without a locale.
[[nodiscard]] inline std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return {text.begin(), text.end()};
}

[[nodiscard]] inline std::filesystem::path PathFromUtf8(std::string_view text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace engine
