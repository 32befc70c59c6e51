#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Utf8Path.h"

namespace engine {

// A name, value or file in double quotes, as messages show them. One overload per kind of
// argument, so that a std::string picks neither the text nor the path one by conversion.
[[nodiscard]] inline std::string Quoted(std::string_view text) {
    return '"' + std::string(text) + '"';
}

[[nodiscard]] inline std::string Quoted(const std::string& text) {
    return Quoted(std::string_view(text));
}

[[nodiscard]] inline std::string Quoted(const char* text) {
    return Quoted(std::string_view(text));
}

[[nodiscard]] inline std::string Quoted(const std::filesystem::path& file) {
    return Quoted(PathToUtf8(file));
}

}  // namespace engine
