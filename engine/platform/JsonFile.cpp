#include "engine/platform/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/platform/ReadWholeFile.h"

namespace engine {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string* error) {
    std::string text;
    if (std::string why = ReadWholeFile(file, text); !why.empty()) {
        *error = file.string() + ": " + why;
        return false;
    }
    try {
        out = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // Malformed text, or a number too large for a double (out of range); the message
        // holds the place ("parse error at line 3, column 7: ...").
        *error = file.string() + ": malformed JSON: " + e.what();
        return false;
    }
    return true;
}

std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        // Not only regular files: a FIFO or a device under a .json name must reach the reader,
        // which refuses it by name, rather than be passed over in silence.
        if (!entry.is_directory(ec) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
