// Fixed-size blocks for objects made and ended in large numbers (components, sequence frames).
// Blocks come from shared 64 KiB chunks in the order they are asked for, so the objects a walk
// visits in creation order sit together in memory, away from everything else, and an ended
// object's block is reused before a new one is cut. Chunks live as long as the process. Main
// thread only. Under the address sanitizer every block comes from the general allocator, so a use
// after the end is still caught.
// Private to platform/core.
#pragma once
#include <cstddef>

namespace ra::blocks {

/// A block of at least size bytes, aligned to 16; sizes above 1 KiB go to the general allocator.
void* take(std::size_t size);
/// Gives back a block from take with the same size.
void give(void* block, std::size_t size) noexcept;

}  // namespace ra::blocks
