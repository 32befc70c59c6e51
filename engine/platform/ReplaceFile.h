#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace engine {

// Writes `bytes` as the whole of `file` through a temporary file beside it, renamed over it at
// the end: a reader sees the old file or the new one, never part of one, and a failure part-way
// leaves the old file as it was. The folder must exist. Throws std::filesystem::filesystem_error
// naming the file that could not be written or replaced.
void ReplaceFile(const std::filesystem::path& file, std::string_view bytes);

// Replaces several files as one change: each new file is written whole to a temporary beside
// it first, and only when all are written are they renamed over the old files, each old file
// kept under a second name until every rename is done. When a rename fails, the files already
// replaced get their old bytes back (a file that did not exist is removed again) before the
// error is thrown, so afterwards either every file is new or every file is as it was. Throws
// std::filesystem::filesystem_error as ReplaceFile does.
void ReplaceFiles(std::span<const std::pair<std::filesystem::path, std::string>> files);

}  // namespace engine
