// Counts the heap allocations and bytes of the whole program (global operator new is replaced).
#pragma once

#include <cstddef>

namespace puzzlebench {

size_t AllocatedBytes();
size_t AllocationCount();

}  // namespace puzzlebench
