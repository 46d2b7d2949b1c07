#include "engine/base/BlockAllocator.h"

#include <new>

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

}  // namespace

BlockAllocator::~BlockAllocator() = default;

void* BlockAllocator::Allocate(std::size_t size) {
    if (!pooled_ || size > kMaxBlock) return ::operator new(size);
    std::size_t sizeClass = ClassOf(size);
    std::size_t bytes = (sizeClass + 1) * kStep;
    SpinLock lock(lock_);
    ++stats_.pooledCount;
    stats_.pooledBytes += bytes;
    if (FreeBlock* block = free_[sizeClass]) {
        free_[sizeClass] = block->next;
        // Freed blocks lie anywhere and have long left the cache: fetching the next one now
        // lets the wait overlap the work on this one, where it stalled the next request.
        if (block->next) __builtin_prefetch(block->next, 1);
        return block;
    }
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

void BlockAllocator::Free(void* block, std::size_t size) {
    if (!block) return;
    if (!pooled_ || size > kMaxBlock) {
        ::operator delete(block);  // unsized: clang offers the sized form only on request
        return;
    }
    std::size_t sizeClass = ClassOf(size);
    SpinLock lock(lock_);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = free_[sizeClass];
    free_[sizeClass] = freed;
}

BlockAllocator::Stats BlockAllocator::GetStats() const {
    SpinLock lock(lock_);
    return stats_;
}

BlockAllocator& BlockAllocator::ForObjects() {
    // Never destroyed: objects of static lifetime may be freed after every other static.
    static BlockAllocator* objects = new BlockAllocator(!kAddressSanitizer);
    return *objects;
}

}  // namespace engine
