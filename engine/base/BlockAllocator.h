// BlockAllocator: small blocks of a few sizes, carved from large chunks.
//
// A board builds tens of thousands of game objects, components and handle anchors, and the
// system allocator spends more on each of them than building it costs. Here a request of up
// to kMaxBlock bytes takes a block from the free list of its size class (16-byte steps), or
// carves a new one from the current chunk; a freed block goes back to its list. Chunks are
// kept until the allocator goes away, so memory is reused but not returned.
//
// ForObjects() serves every engine::Object. In builds with AddressSanitizer it passes every
// request to the system allocator instead, so that a use of a freed object is still caught.
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <thread>
#include <vector>

namespace engine {

class BlockAllocator {
public:
    static constexpr std::size_t kStep = 16;        // size classes, and the blocks' alignment
    static constexpr std::size_t kMaxBlock = 1024;  // larger requests go to the system
    static constexpr std::size_t kChunk = 64 * 1024;

    // `pooled` false: every request goes straight to the system allocator.
    explicit BlockAllocator(bool pooled = true) : pooled_(pooled) {}
    ~BlockAllocator();
    BlockAllocator(const BlockAllocator&) = delete;
    BlockAllocator& operator=(const BlockAllocator&) = delete;

    // Thread-safe. `Free` takes the size given to `Allocate`.
    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

    // Since the start, for benchmarks: the requests served from the pool and the bytes of
    // their blocks (not counting those passed on), and the bytes of the chunks taken.
    struct Stats {
        std::size_t pooledCount = 0;
        std::size_t pooledBytes = 0;
        std::size_t chunkBytes = 0;
    };
    Stats GetStats() const;
    std::size_t PooledCount() const { return GetStats().pooledCount; }

    // The allocator of engine::Object and of the anchors of its handles.
    static BlockAllocator& ForObjects();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kClasses = kMaxBlock / kStep;

    // A spin lock: the lock is held for a few instructions and almost never contended (a
    // background scene load), where a mutex cost more than the rest of a request.
    class SpinLock {
    public:
        explicit SpinLock(std::atomic_flag& flag) : flag_(flag) {
            while (flag_.test_and_set(std::memory_order_acquire))
                std::this_thread::yield();
        }
        ~SpinLock() { flag_.clear(std::memory_order_release); }

    private:
        std::atomic_flag& flag_;
    };

    const bool pooled_;
    mutable std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    FreeBlock* free_[kClasses] = {};
    std::vector<std::unique_ptr<std::byte[]>> chunks_;
    std::byte* cursor_ = nullptr;  // the unused rest of the newest chunk
    std::byte* end_ = nullptr;
    Stats stats_;
};

// A standard allocator over BlockAllocator::ForObjects(), for std::allocate_shared.
template <class T>
struct ObjectBlockAllocator {
    using value_type = T;
    ObjectBlockAllocator() = default;
    template <class U>
    ObjectBlockAllocator(const ObjectBlockAllocator<U>&) {}
    T* allocate(std::size_t n) {
        return static_cast<T*>(BlockAllocator::ForObjects().Allocate(n * sizeof(T)));
    }
    void deallocate(T* p, std::size_t n) { BlockAllocator::ForObjects().Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const ObjectBlockAllocator<U>&) const {
        return true;
    }
};

}  // namespace engine
