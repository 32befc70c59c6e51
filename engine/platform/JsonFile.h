#pragma once

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/Result.h"

namespace engine {

// Reads a whole file as JSON. An error (naming the file, and the line and column of a syntax
// error) when it is missing, unreadable, not a regular file, larger than kMaxWholeFileBytes or
// malformed.
Result<nlohmann::json> ReadJsonFile(const std::filesystem::path& file);

// The .json files directly in a folder, sorted so that whoever reports on them reports in the
// same order every time; none if there is no such folder. Whatever is not a folder counts, so
// that a FIFO or a link to a device is refused by the reader rather than skipped.
[[nodiscard]] std::vector<std::filesystem::path> JsonFilesIn(const std::filesystem::path& folder);

}  // namespace engine
