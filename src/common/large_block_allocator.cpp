#include "large_block_allocator.h"

#include <utility>

#include "common/platform_file.h"

namespace tarvonel {

namespace {

// The blocks this thread gave back last, kept for its next ones of their size: a
// thread that reads day after day takes the same buffers again and again (a line
// reader's and its finder's batches, two at once), and a fresh block costs its page
// faults and the clearing of its pages each time.
struct SpareBlocks {
    static constexpr int kKept = 2;
    void* blocks[kKept] = {};
    std::size_t sizes[kKept] = {};
    ~SpareBlocks() {
        for (int i = 0; i < kKept; ++i) FreePages(blocks[i], sizes[i]);
    }
};
thread_local SpareBlocks t_spare;

}  // namespace

// Blocks go in whole pages anyway; sizes are rounded so that a spare block fits
// every later block of its number of pages.
void* TakeLargeBlock(std::size_t size) {
    size = WholeLargePages(size);
    for (int i = 0; i < SpareBlocks::kKept; ++i) {
        if (t_spare.blocks[i] != nullptr && t_spare.sizes[i] == size) return std::exchange(t_spare.blocks[i], nullptr);
    }
    return AllocatePages(size);
}

// With every place taken, the block given back replaces the last one kept.
void GiveLargeBlock(void* block, std::size_t size) noexcept {
    if (block == nullptr) return;
    int at = 0;
    while (at < SpareBlocks::kKept - 1 && t_spare.blocks[at] != nullptr) ++at;
    FreePages(t_spare.blocks[at], t_spare.sizes[at]);
    t_spare.blocks[at] = block;
    t_spare.sizes[at] = WholeLargePages(size);
}

}  // namespace tarvonel
