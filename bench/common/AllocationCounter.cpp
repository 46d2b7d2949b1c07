// Kept apart from the benchmarks so the compiler does not inline these into callers
// and mistake the malloc/free pairing for a mismatch.
#include "bench/common/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<size_t> g_allocations{0};
std::atomic<size_t> g_bytes{0};
std::atomic<benchutil::AllocationHook> g_hook{nullptr};

}  // namespace

namespace benchutil {

size_t AllocationCount() {
    return g_allocations.load();
}
size_t AllocatedBytes() {
    return g_bytes.load();
}
void SetAllocationHook(AllocationHook hook) {
    g_hook.store(hook);
}

}  // namespace benchutil

void* operator new(size_t size) {
    ++g_allocations;
    g_bytes += size;
    if (benchutil::AllocationHook hook = g_hook.load()) hook(size);
    if (void* p = std::malloc(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
    std::free(p);
}
