#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/base/Result.h"

namespace engine {

// The largest file that content and tool readers take whole into memory: far above any
// authored JSON, text or XML file (a few hundred kilobytes), far below what would exhaust a
// phone's memory.
inline constexpr std::size_t kMaxWholeFileBytes = std::size_t{16} << 20;

// Reads a regular file whole into `out`. A FIFO, a device (a link to /dev/zero), a socket or a
// folder is refused without being read, so it can neither block nor fill memory; so is a file
// of more than `maxBytes`. The error says why the file was not read ("cannot be opened (No such
// file or directory)", "is a FIFO, not a regular file", ...) without naming it: the caller puts
// the file's name in front, as its own messages word it.
Result<std::string> ReadWholeFile(const std::filesystem::path& file,
                                  std::size_t maxBytes = kMaxWholeFileBytes);

// Why `file` (a link followed) is not a regular file ("is a FIFO, not a regular file"); nothing
// when it is one or when nothing is there.
[[nodiscard]] std::optional<std::string> NotARegularFile(const std::filesystem::path& file);

}  // namespace engine
