#pragma once

#include <cstdint>
#include <optional>

namespace app {

// The memory of this process that is in RAM now, from /proc/self/statm.
class ResidentMemory {
public:
    // Nullopt where /proc is not there or cannot be read.
    [[nodiscard]] static std::optional<std::uint64_t> Bytes();
};

}  // namespace app
