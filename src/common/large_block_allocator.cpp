#include "large_block_allocator.h"

#include <utility>

#include "common/platform_file.h"

namespace tarvonel {

namespace {

// The block this thread gave back last, kept for the next one of its size: a thread
// that reads day after day takes its line buffer again and again, and a fresh block
// costs its page faults and the clearing of its pages each time.
struct SpareBlock {
    void* block = nullptr;
    std::size_t size = 0;
    ~SpareBlock() { FreePages(block, size); }
};
thread_local SpareBlock t_spare;

}  // namespace

// Blocks go in whole pages anyway; sizes are rounded so that the spare block fits
// every later block of its number of pages.
void* TakeLargeBlock(std::size_t size) {
    size = WholeLargePages(size);
    if (t_spare.block != nullptr && t_spare.size == size) return std::exchange(t_spare.block, nullptr);
    return AllocatePages(size);
}

void GiveLargeBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    FreePages(std::exchange(t_spare.block, block), t_spare.size);
    t_spare.size = WholeLargePages(size);
}

}  // namespace tarvonel
