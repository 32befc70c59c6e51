#pragma once

#include <cstdint>

namespace bench {

// Heap allocations made through the global operator new since the program started (the
// replacement lives in AllocationCounter.cpp).
std::uint64_t AllocationCount();

}  // namespace bench
