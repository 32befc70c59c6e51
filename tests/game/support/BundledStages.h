#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/ContentNames.h"

namespace game::testing {

// The bundled content's stage table, the stages' resource names in play order ("Stages/Stage01",
// ...), read from the authored file the game loads (in HM_CONTENT_DIR). Tests that depend on
// how many stages are bundled count them here and nowhere else.
inline std::vector<std::string> BundledStageTable() {
    const std::filesystem::path file =
        std::filesystem::path(HM_CONTENT_DIR) / "Resources" /
        std::filesystem::path(std::string(kStageTableResource) + ".json");
    std::ifstream in(file);
    if (!in) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    return nlohmann::json::parse(in).at("stageDatas").get<std::vector<std::string>>();
}

inline int BundledStageCount() {
    return static_cast<int>(BundledStageTable().size());
}

}  // namespace game::testing
