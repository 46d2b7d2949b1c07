// BlockAllocator: small blocks of a few sizes, carved from large chunks.
//
// A board builds tens of thousands of game objects, components and handle anchors, and the
// system allocator spends more on each of them than building it costs. Here a request of up
// to kMaxBlock bytes takes a block from the free list of its size class (16-byte steps), or
// carves a new one from the current chunk; a freed block goes back to its list. Chunks are
// kept until the allocator goes away, so memory is reused but not returned.
//
// An allocator made with thread caches (ForObjects() is one) keeps, per thread, short lists
// of blocks of its own: most requests take or give a block without touching a lock, whose
// atomic step made every request wait for the memory writes before it. A thread trades its
// lists with the shared ones a batch at a time, and hands them back when it ends. One
// allocator per thread has the caches (the first to ask); it must outlive every thread
// that used it.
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
    explicit BlockAllocator(bool pooled = true, bool threadCaches = false)
        : pooled_(pooled), threadCaches_(pooled && threadCaches) {}
    ~BlockAllocator();
    BlockAllocator(const BlockAllocator&) = delete;
    BlockAllocator& operator=(const BlockAllocator&) = delete;

    // Thread-safe. `Free` takes the size given to `Allocate`.
    void* Allocate(std::size_t size);
    void Free(void* block, std::size_t size);

    // Since the start, for benchmarks: the requests served from the pool and the bytes of
    // their blocks (not counting those passed on), and the bytes of the chunks taken. The
    // calling thread's own requests are all in; another thread's arrive with its batches.
    struct Stats {
        std::size_t pooledCount = 0;
        std::size_t pooledBytes = 0;
        std::size_t chunkBytes = 0;
    };
    Stats GetStats() const;
    std::size_t PooledCount() const { return GetStats().pooledCount; }

    // The allocator of engine::Object and of the anchors of its handles.
    static BlockAllocator& ForObjects();

    static constexpr std::size_t kClasses = kMaxBlock / kStep;
    // The most blocks a thread cache takes or gives back at once; it keeps two such batches
    // of a class at most.
    static constexpr int kBatch = 32;

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    // Free blocks of one class, linked through their first word.
    struct Batch {
        FreeBlock* head = nullptr;
        int count = 0;
    };
    struct ThreadCache;
    struct ThreadEnd;

    static ThreadCache& ThisThreadsCache();
    ThreadCache* CacheOfThisThread();
    static void* Pop(ThreadCache& cache, Batch& hot, std::size_t sizeClass);
    static void Push(Batch& hot, void* block);
    void* AllocateSlow(std::size_t size);
    void FreeSlow(void* block, std::size_t size);
    void Refill(ThreadCache& cache, std::size_t sizeClass);
    void GiveBack(ThreadCache& cache, std::size_t sizeClass);
    void Adopt(ThreadCache& cache);
    // With the lock held:
    void AddStatsOf(ThreadCache& cache);  // the cache's counts move into the shared ones
    void* TakeLocked(std::size_t sizeClass);
    void* Carve(std::size_t bytes);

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
    const bool threadCaches_;
    mutable std::atomic_flag lock_ = ATOMIC_FLAG_INIT;
    FreeBlock* free_[kClasses] = {};
    std::vector<Batch> batches_[kClasses];  // full batches given back by thread caches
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
