#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>


namespace tarvonel {

// Blocks from this size up are taken in whole 2 MB pages (AllocatePages); smaller
// ones from the heap. Only a few buffers per run are this large: the reference
// tables and the line readers' buffers, which a run fills once it has started.
inline constexpr std::size_t kLargeBlock = 128 * 1024;

// A block of at least `size` bytes in whole 2 MB pages, and its return. Each thread
// keeps the last two blocks it gave back for its next ones of the same number of
// pages.
void* TakeLargeBlock(std::size_t size);
void GiveLargeBlock(void* block, std::size_t size) noexcept;

// An allocator for the containers of those buffers. Elements it constructs without
// a value are left uninitialized, as `new T` leaves them: a buffer that is read
// into is not cleared first.
template <typename T>
struct LargeBlockAllocator {
    using value_type = T;

    LargeBlockAllocator() = default;
    template <typename U>
    LargeBlockAllocator(const LargeBlockAllocator<U>&) noexcept {}

    T* allocate(std::size_t n) {
        if (n > SIZE_MAX / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        return static_cast<T*>(bytes < kLargeBlock ? ::operator new(bytes) : TakeLargeBlock(bytes));
    }
    void deallocate(T* block, std::size_t n) noexcept {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargeBlock) {
            ::operator delete(block);
        } else {
            GiveLargeBlock(block, bytes);
        }
    }

    template <typename U>
    void construct(U* at) noexcept {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const LargeBlockAllocator&, const LargeBlockAllocator&) { return true; }
};

}  // namespace tarvonel
