// Heap allocations made by this process, counted by the bench's own global allocation functions
// (operator new in every form; malloc from C code is not seen).
#pragma once
#include <cstdint>

namespace ra::bench {

/// Allocations made by any thread since the process started.
uint64_t allocationCount();

}  // namespace ra::bench
