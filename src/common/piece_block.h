#pragma once

#include <atomic>
#include <cstddef>
#include <new>

namespace tarvonel {

// Equal pieces of one large block (TakeLargeBlock), each handed out once: for a few
// buffers that are all written soon after they are made. Their first writes then
// fault in one 2 MB page, not one 4 KB page at a time; on a virtual machine a fault
// can cost 10 to 15 us, and a line finder's batches made some 200 of them at the
// start of a day. Pieces may be taken on one thread and given back on another.
class PieceBlock {
public:
    // No pieces: no block, and every Take is refused.
    PieceBlock(std::size_t pieceBytes, std::size_t pieces);
    ~PieceBlock();
    PieceBlock(const PieceBlock&) = delete;
    PieceBlock& operator=(const PieceBlock&) = delete;

    // A piece of at least `bytes`, or nullptr when they do not fit in one or every
    // piece has been taken.
    void* Take(std::size_t bytes) noexcept;
    // True for memory Take gave.
    bool Holds(const void* at) const noexcept;

private:
    char* block_;
    std::size_t pieceBytes_;
    std::size_t pieces_;
    std::atomic<std::size_t> taken_{0};
};

// An allocator for containers of such buffers: pieces of its block, and heap memory
// for what does not fit. A piece given back is not handed out again (the block goes
// back whole when it is destroyed), so the block must outlive the containers.
template <typename T>
struct PieceAllocator {
    using value_type = T;

    explicit PieceAllocator(PieceBlock& pieces) noexcept : block(&pieces) {}
    template <typename U>
    PieceAllocator(const PieceAllocator<U>& other) noexcept : block(other.block) {}

    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        if (void* piece = block->Take(n * sizeof(T))) return static_cast<T*>(piece);
        return static_cast<T*>(::operator new(n * sizeof(T)));
    }
    void deallocate(T* at, std::size_t) noexcept {
        if (!block->Holds(at)) ::operator delete(at);
    }

    friend bool operator==(const PieceAllocator& a, const PieceAllocator& b) { return a.block == b.block; }

    PieceBlock* block;
};

}  // namespace tarvonel
