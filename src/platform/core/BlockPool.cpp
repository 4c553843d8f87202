/*
 * Serves small blocks from one free list per size class, cutting new ones from the current chunk
 * when the list is empty. Blocks given back go on their class's list, not to the general
 * allocator.
 */
#include "platform/core/BlockPool.h"

#include <new>

namespace ra::blocks {
namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

constexpr std::size_t kStep = 64, kClasses = 16, kChunk = 64 * 1024;

struct Free {
  Free* next;
};

/// One free list per size class (multiples of 64 bytes, so blocks keep to cache lines).
struct Pool {
  Free* free[kClasses] = {};
  char* chunk = nullptr;
  std::size_t left = 0;
};

Pool& pool() {
  static Pool* p = new Pool;  // never destroyed: blocks may be given back during exit
  return *p;
}

// Rounds up to a multiple of 64, then counts from zero: 64 gives class 0, 65 gives 1, 1024 gives
// 15, and 1025 gives 16, which is past the lists.
std::size_t sizeClass(std::size_t size) { return size == 0 ? 0 : (size + kStep - 1) / kStep - 1; }

}  // namespace

void* take(std::size_t size) {
  std::size_t c = sizeClass(size);
  if (!kPooled || c >= kClasses) return ::operator new(size);
  Pool& p = pool();
  if (Free* f = p.free[c]) {
    p.free[c] = f->next;
    return f;
  }
  std::size_t block = (c + 1) * kStep;
  if (p.left < block) {
    p.chunk = static_cast<char*>(::operator new(kChunk));
    p.left = kChunk;
  }
  void* b = p.chunk;
  p.chunk += block;
  p.left -= block;
  return b;
}

void give(void* block, std::size_t size) noexcept {
  if (!block) return;
  std::size_t c = sizeClass(size);
  if (!kPooled || c >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pool& p = pool();
  // The link lives inside the freed block itself; a different size from the one taken could put it
  // on the wrong list.
  p.free[c] = new (block) Free{p.free[c]};
}

}  // namespace ra::blocks
