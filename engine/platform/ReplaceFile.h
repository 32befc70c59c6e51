#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// Writes `bytes` as the whole of `file` through a temporary file beside it, renamed over it at
// the end: a reader sees the old file or the new one, never part of one, and a failure part-way
// leaves the old file as it was. The folder must exist. Throws std::filesystem::filesystem_error
// naming the file that could not be written or replaced.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine
