#include "engine/layout/JsonFile.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

bool ReadJsonFile(const std::filesystem::path& file, nlohmann::json& out, std::string* error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        *error = file.string() + ": cannot be opened";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        *error = file.string() + ": cannot be read";
        return false;
    }
    try {
        out = nlohmann::json::parse(text.str());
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
        if (entry.is_regular_file(ec) && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace engine
