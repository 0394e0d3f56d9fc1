/*
 * Checks a block that hands out a fixed number of equal pieces, and the allocator that lets
 * containers use them. Take returns null once the pieces are gone or when the request is larger
 * than a piece; Holds tells whether an address lies in the block. Containers that outgrow a piece
 * go on elsewhere with their contents.
 */
#include "common/piece_block.h"

#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace tarvonel {
namespace {

TEST(PieceBlock, HandsOutEachPieceOnceOnCacheLinesThenRefuses) {
    // 1000 is rounded up to 1024, the next multiple of 64, which keeps neighbouring pieces on
    // cache line boundaries.
    PieceBlock block(1000, 3);  // pieces of 1024 bytes
    std::set<std::uintptr_t> pieces;
    for (int i = 0; i < 3; ++i) {
        // A request for one byte still uses up a whole piece.
        void* piece = block.Take(i == 0 ? 1024 : 1);
        ASSERT_NE(piece, nullptr);
        EXPECT_TRUE(block.Holds(piece));
        EXPECT_TRUE(block.Holds(static_cast<char*>(piece) + 1023));
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(piece) % 64, 0u);
        pieces.insert(reinterpret_cast<std::uintptr_t>(piece));
    }
    EXPECT_EQ(pieces.size(), 3u);
    // Three pieces in a row put the first and last starts 2 * 1024 bytes apart.
    EXPECT_EQ(*pieces.rbegin() - *pieces.begin(), 2048u) << "side by side";
    EXPECT_EQ(block.Take(1), nullptr) << "every piece taken";
    EXPECT_FALSE(block.Holds(reinterpret_cast<void*>(*pieces.rbegin() + 1024)));

    PieceBlock roomy(1000, 3);
    EXPECT_EQ(roomy.Take(1025), nullptr) << "larger than a piece";
    EXPECT_NE(roomy.Take(1024), nullptr);
    std::string onHeap(10, 'x');
    EXPECT_FALSE(roomy.Holds(onHeap.data()));

    PieceBlock none(1000, 0);
    EXPECT_EQ(none.Take(1), nullptr);
}

TEST(PieceBlock, ThreadsTakingAtOnceGetDifferentPieces) {
    constexpr std::size_t kPieces = 200;
    PieceBlock block(64, kPieces);
    std::vector<void*> taken[2];
    std::vector<std::thread> threads;
    for (auto& mine : taken) {
        // Each thread fills its own vector, so only the block is shared; the loop ends at the
        // first null.
        threads.emplace_back([&block, &mine] {
            while (void* piece = block.Take(64)) mine.push_back(piece);
        });
    }
    for (std::thread& thread : threads) thread.join();
    std::set<void*> all(taken[0].begin(), taken[0].end());
    all.insert(taken[1].begin(), taken[1].end());
    // The sum shows that no piece was lost, the set that none was given out twice.
    EXPECT_EQ(taken[0].size() + taken[1].size(), kPieces);
    EXPECT_EQ(all.size(), kPieces);
}

// A batch's text grows past its piece when a line is longer than the room left: it
// moves to the heap with what it held, and the containers never give a piece back
// to the heap.
TEST(PieceBlock, ContainersOutgrowTheirPieceWithTheirContents) {
    PieceBlock block(256, 2);
    std::basic_string<char, std::char_traits<char>, PieceAllocator<char>> text{PieceAllocator<char>(block)};
    // Longer than a string keeps inside itself, so the allocator is asked for memory.
    text.reserve(200);
    EXPECT_TRUE(block.Holds(text.data()));
    text.assign(150, 'a');
    text.append(1000, 'b');
    EXPECT_FALSE(block.Holds(text.data()));
    EXPECT_EQ(text.size(), 1150u);
    EXPECT_EQ(text[149], 'a');
    EXPECT_EQ(text[1149], 'b');

    std::vector<std::uint64_t, PieceAllocator<std::uint64_t>> numbers{PieceAllocator<std::uint64_t>(block)};
    numbers.reserve(32);  // 256 bytes: the last piece
    EXPECT_TRUE(block.Holds(numbers.data()));
    for (std::uint64_t i = 0; i < 100; ++i) numbers.push_back(i * 7);
    EXPECT_FALSE(block.Holds(numbers.data()));
    // Element 31 (31 * 7) was the last to fit the piece; it must survive the move.
    EXPECT_EQ(numbers[31], 217u);
    EXPECT_EQ(numbers[99], 693u);
}

}  // namespace
}  // namespace tarvonel
