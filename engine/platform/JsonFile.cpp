#include "engine/platform/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/platform/ReadWholeFile.h"

namespace engine {

Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file) {
    const Result<std::string> text = ReadWholeFile(file);
    if (!text) {
        return Error::In(file.string(), text.error());
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        // Malformed text, or a number too large for a double (out of range); the message
        // holds the place ("parse error at line 3, column 7: ...").
        return Error::In(file.string(), std::string("malformed JSON: ") + e.what());
    }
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
