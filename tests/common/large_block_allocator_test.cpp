#include "common/large_block_allocator.h"

#include <cstring>
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

TEST(LargeBlocks, AThreadTakesBackTheBlockItGaveAndNoOtherThreadDoes) {
    constexpr std::size_t kSize = 3 << 20;  // more than one 2 MB page
    char* block = static_cast<char*>(TakeLargeBlock(kSize));
    std::memset(block, 'x', kSize);
    GiveLargeBlock(block, kSize);
    void* elsewhere = nullptr;
    std::thread([&] {
        elsewhere = TakeLargeBlock(kSize);
        GiveLargeBlock(elsewhere, kSize);
    }).join();
    EXPECT_NE(elsewhere, block);
    char* again = static_cast<char*>(TakeLargeBlock(kSize - 1000));  // the same number of pages
    EXPECT_EQ(again, block);
    EXPECT_EQ(again[kSize - 1], 'x');
    void* smaller = TakeLargeBlock(1);
    EXPECT_NE(smaller, block);
    GiveLargeBlock(smaller, 1);
    GiveLargeBlock(again, kSize);
}

// A day's line buffer and its finder's batches are two blocks of one page each,
// given back together: both come back for the next day.
TEST(LargeBlocks, AThreadKeepsTwoBlocksAndFreesTheThirdOne) {
    void* first = TakeLargeBlock(1);
    void* second = TakeLargeBlock(1);
    void* third = TakeLargeBlock(1);
    GiveLargeBlock(first, 1);
    GiveLargeBlock(second, 1);
    GiveLargeBlock(third, 1);  // takes the place of one kept
    void* a = TakeLargeBlock(1);
    void* b = TakeLargeBlock(1);
    void* c = TakeLargeBlock(1);
    EXPECT_NE(a, b);
    EXPECT_EQ(std::set<void*>({first, second, third}).count(a), 1u);
    EXPECT_EQ(std::set<void*>({first, second, third}).count(b), 1u);
    EXPECT_EQ(std::set<void*>({a, b}).count(third), 1u) << "the block given last is kept";
    for (void* block : {a, b, c}) GiveLargeBlock(block, 1);
}

TEST(LargeBlocks, ContainersOnEitherSideOfTheThresholdHoldWhatIsWritten) {
    for (const std::size_t size : {std::size_t{100}, kLargeBlock - 1, kLargeBlock, std::size_t{5} << 20}) {
        std::vector<unsigned char, LargeBlockAllocator<unsigned char>> bytes(size);
        for (std::size_t i = 0; i < size; i += 4093) bytes[i] = static_cast<unsigned char>(i % 251);
        bytes.resize(size * 2);  // moved into a larger block
        for (std::size_t i = 0; i < size; i += 4093) ASSERT_EQ(bytes[i], i % 251) << size;
    }
}

}  // namespace
}  // namespace tarvonel
