#include "app/ResidentMemory.h"

#include <unistd.h>

#include <fstream>

namespace app {

std::optional<std::uint64_t> ResidentMemory::Bytes() {
    std::ifstream statm("/proc/self/statm");
    std::uint64_t sizePages = 0;
    std::uint64_t residentPages = 0;
    if (!(statm >> sizePages >> residentPages)) {
        return std::nullopt;
    }
    const long pageSize = ::sysconf(_SC_PAGESIZE);
    if (pageSize <= 0) {
        return std::nullopt;
    }
    return residentPages * static_cast<std::uint64_t>(pageSize);
}

}  // namespace app
