// Counts heap allocations of the whole program (global operator new is replaced).
#pragma once

#include <cstddef>

size_t AllocationCount();
