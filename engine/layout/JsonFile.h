#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>

namespace engine {

// Reads a whole file as JSON. False with `error` set (naming the file, and the line and column
// of a syntax error) when it is missing, unreadable or malformed.
bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string* error);

}  // namespace engine
