/*
 * Takes one block up front and hands out pieces by raising an atomic counter, whose old value
 * picks the piece, so no two threads get the same one.
 */
#include "piece_block.h"

#include <cstdint>

#include "common/large_block_allocator.h"

namespace tarvonel {

namespace {

// Pieces start on cache lines.
constexpr std::size_t kPieceAlign = 64;

}  // namespace

// Piece sizes round up to the alignment: 100 bytes become (100 + 63) / 64 * 64 = 128.
PieceBlock::PieceBlock(std::size_t pieceBytes, std::size_t pieces)
    : pieceBytes_((pieceBytes + kPieceAlign - 1) / kPieceAlign * kPieceAlign), pieces_(pieces) {
    // A product that wrapped around would ask for a block smaller than its pieces.
    if (pieces_ != 0 && pieceBytes_ > SIZE_MAX / pieces_) throw std::bad_array_new_length();
    block_ = pieces_ == 0 ? nullptr : static_cast<char*>(TakeLargeBlock(pieceBytes_ * pieces_));
}

PieceBlock::~PieceBlock() { GiveLargeBlock(block_, pieceBytes_ * pieces_); }

void* PieceBlock::Take(std::size_t bytes) noexcept {
    if (bytes > pieceBytes_) return nullptr;
    // Relaxed order is enough: the counter gives out indexes and publishes no other data.
    const std::size_t n = taken_.fetch_add(1, std::memory_order_relaxed);
    return n < pieces_ ? block_ + n * pieceBytes_ : nullptr;
}

bool PieceBlock::Holds(const void* at) const noexcept {
    const auto p = reinterpret_cast<std::uintptr_t>(at);
    const auto start = reinterpret_cast<std::uintptr_t>(block_);
    return p >= start && p - start < pieceBytes_ * pieces_;
}

}  // namespace tarvonel
