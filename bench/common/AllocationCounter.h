// Counts the heap allocations and bytes of the whole benchmark program: linking this
// replaces the global operator new.
#pragma once

#include <cstddef>

namespace benchutil {

size_t AllocationCount();
size_t AllocatedBytes();

// Called on every allocation while set (null to stop), to find where they come from; it must
// not allocate itself.
using AllocationHook = void (*)(size_t size);
void SetAllocationHook(AllocationHook hook);

}  // namespace benchutil
