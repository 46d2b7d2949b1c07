#include "engine/base/BlockAllocator.h"

#include <algorithm>
#include <array>
#include <new>
#include <utility>

namespace engine {

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

std::size_t ClassOf(std::size_t size) {
    return size == 0 ? 0 : (size - 1) / BlockAllocator::kStep;
}

constexpr std::size_t BytesOf(std::size_t sizeClass) {
    return (sizeClass + 1) * BlockAllocator::kStep;
}

// A batch of small blocks is up to kBatch of them; of large ones, about 4 KB.
constexpr std::array<int, BlockAllocator::kClasses> kBatchOf = [] {
    std::array<int, BlockAllocator::kClasses> batch{};
    for (std::size_t c = 0; c < batch.size(); ++c)
        batch[c] =
            static_cast<int>(std::clamp<std::size_t>(4096 / BytesOf(c), 4, BlockAllocator::kBatch));
    return batch;
}();

}  // namespace

// Per class, `hot` serves requests and takes freed blocks; a full `hot` moves to `spare`,
// so a thread going to and fro around a batch's edge never reaches for the lock.
struct BlockAllocator::ThreadCache {
    BlockAllocator* owner;
    bool ended;  // the thread is ending: its requests take the lock
    Batch hot[kClasses];
    Batch spare[kClasses];
    Stats stats;  // not yet added to the owner's
};

// Hands a thread's lists back when it ends. The cache itself is plain data, so a block
// freed after this still finds it, marked ended.
struct BlockAllocator::ThreadEnd {
    ~ThreadEnd() {
        ThreadCache& cache = ThisThreadsCache();
        if (cache.owner) cache.owner->Adopt(cache);
        cache.owner = nullptr;
        cache.ended = true;
    }
};

BlockAllocator::~BlockAllocator() = default;

BlockAllocator::ThreadCache& BlockAllocator::ThisThreadsCache() {
    static constinit thread_local ThreadCache cache{};
    return cache;
}

BlockAllocator::ThreadCache* BlockAllocator::CacheOfThisThread() {
    ThreadCache& cache = ThisThreadsCache();
    if (cache.owner == this) return &cache;
    if (cache.owner || cache.ended) return nullptr;
    [[maybe_unused]] static thread_local ThreadEnd end;
    cache.owner = this;
    return &cache;
}

// The common case, kept small: a block from this thread's list, or one back onto it.
void* BlockAllocator::Allocate(std::size_t size) {
    if (threadCaches_ && size <= kMaxBlock) {
        ThreadCache& cache = ThisThreadsCache();
        std::size_t sizeClass = ClassOf(size);
        if (Batch& hot = cache.hot[sizeClass]; cache.owner == this && hot.count > 0)
            return Pop(cache, hot, sizeClass);
    }
    return AllocateSlow(size);
}

void BlockAllocator::Free(void* block, std::size_t size) {
    if (threadCaches_ && block && size <= kMaxBlock) {
        ThreadCache& cache = ThisThreadsCache();
        std::size_t sizeClass = ClassOf(size);
        if (Batch& hot = cache.hot[sizeClass];
            cache.owner == this && hot.count < kBatchOf[sizeClass]) {
            Push(hot, block);
            return;
        }
    }
    FreeSlow(block, size);
}

void* BlockAllocator::Pop(ThreadCache& cache, Batch& hot, std::size_t sizeClass) {
    FreeBlock* block = hot.head;
    hot.head = block->next;
    --hot.count;
    // Freed blocks lie anywhere and have long left the cache: fetching the next one now
    // lets the wait overlap the work on this one, where it stalled the next request.
    if (hot.head) __builtin_prefetch(hot.head, 1);
    ++cache.stats.pooledCount;
    cache.stats.pooledBytes += BytesOf(sizeClass);
    return block;
}

void BlockAllocator::Push(Batch& hot, void* block) {
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = hot.head;
    hot.head = freed;
    ++hot.count;
}

[[gnu::noinline]] void* BlockAllocator::AllocateSlow(std::size_t size) {
    if (!pooled_ || size > kMaxBlock) return ::operator new(size);
    std::size_t sizeClass = ClassOf(size);
    if (ThreadCache* cache = threadCaches_ ? CacheOfThisThread() : nullptr) {
        Batch& hot = cache->hot[sizeClass];
        if (hot.count == 0) Refill(*cache, sizeClass);
        return Pop(*cache, hot, sizeClass);
    }
    SpinLock lock(lock_);
    ++stats_.pooledCount;
    stats_.pooledBytes += BytesOf(sizeClass);
    return TakeLocked(sizeClass);
}

[[gnu::noinline]] void BlockAllocator::FreeSlow(void* block, std::size_t size) {
    if (!block) return;
    if (!pooled_ || size > kMaxBlock) {
        ::operator delete(block);  // unsized: clang offers the sized form only on request
        return;
    }
    std::size_t sizeClass = ClassOf(size);
    if (ThreadCache* cache = threadCaches_ ? CacheOfThisThread() : nullptr) {
        Batch& hot = cache->hot[sizeClass];
        if (hot.count == kBatchOf[sizeClass]) GiveBack(*cache, sizeClass);
        Push(hot, block);
        return;
    }
    SpinLock lock(lock_);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
}

void BlockAllocator::Refill(ThreadCache& cache, std::size_t sizeClass) {
    Batch& hot = cache.hot[sizeClass];
    Batch& spare = cache.spare[sizeClass];
    if (spare.count > 0) {
        std::swap(hot, spare);
        return;
    }
    SpinLock lock(lock_);
    AddStatsOf(cache);
    if (std::vector<Batch>& given = batches_[sizeClass]; !given.empty()) {
        hot = given.back();
        given.pop_back();
        return;
    }
    for (int i = kBatchOf[sizeClass]; i > 0; --i) {
        auto* block = static_cast<FreeBlock*>(TakeLocked(sizeClass));
        block->next = hot.head;
        hot.head = block;
        ++hot.count;
    }
}

void BlockAllocator::GiveBack(ThreadCache& cache, std::size_t sizeClass) {
    Batch& hot = cache.hot[sizeClass];
    Batch& spare = cache.spare[sizeClass];
    if (spare.count > 0) {
        SpinLock lock(lock_);
        batches_[sizeClass].push_back(spare);
    }
    spare = hot;
    hot = Batch{};
}

void BlockAllocator::Adopt(ThreadCache& cache) {
    SpinLock lock(lock_);
    AddStatsOf(cache);
    for (std::size_t c = 0; c < kClasses; ++c) {
        for (Batch* list : {&cache.hot[c], &cache.spare[c]}) {
            if (list->count > 0) batches_[c].push_back(*list);
            *list = Batch{};
        }
    }
}

void BlockAllocator::AddStatsOf(ThreadCache& cache) {
    stats_.pooledCount += std::exchange(cache.stats.pooledCount, 0);
    stats_.pooledBytes += std::exchange(cache.stats.pooledBytes, 0);
}

void* BlockAllocator::TakeLocked(std::size_t sizeClass) {
    if (FreeBlock* block = free_[sizeClass]) {
        free_[sizeClass] = block->next;
        if (block->next) __builtin_prefetch(block->next, 1);
        return block;
    }
    if (std::vector<Batch>& given = batches_[sizeClass]; !given.empty()) {
        Batch& last = given.back();
        FreeBlock* block = last.head;
        last.head = block->next;
        if (--last.count == 0) given.pop_back();
        return block;
    }
    return Carve(BytesOf(sizeClass));
}

void* BlockAllocator::Carve(std::size_t bytes) {
    if (static_cast<std::size_t>(end_ - cursor_) < bytes) {
        // The rest of the old chunk is too small for this class; it stays unused.
        chunks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[kChunk]));
        cursor_ = chunks_.back().get();
        end_ = cursor_ + kChunk;
        stats_.chunkBytes += kChunk;
    }
    void* block = cursor_;
    cursor_ += bytes;
    return block;
}

BlockAllocator::Stats BlockAllocator::GetStats() const {
    Stats stats;
    {
        SpinLock lock(lock_);
        stats = stats_;
    }
    const ThreadCache& cache = ThisThreadsCache();
    if (cache.owner == this) {
        stats.pooledCount += cache.stats.pooledCount;
        stats.pooledBytes += cache.stats.pooledBytes;
    }
    return stats;
}

BlockAllocator& BlockAllocator::ForObjects() {
    // Never destroyed: objects of static lifetime may be freed after every other static.
    static BlockAllocator* objects = new BlockAllocator(!kAddressSanitizer, true);
    return *objects;
}

}  // namespace engine
