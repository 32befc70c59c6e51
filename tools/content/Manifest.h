#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/ContentGenerator.h"

namespace content {

// Resources/Generated.json: every generated file with its size, and per stage the resource
// names of its picture and mask and the mask's colours, from which stage records are written.
class Manifest {
public:
    // The JSON text, with files sorted by path and stages by index.
    [[nodiscard]] static std::string Build(std::uint64_t seed, std::vector<GeneratedFile> files,
                                           std::vector<StageRecord> stages);
};

}  // namespace content
