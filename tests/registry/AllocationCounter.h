#pragma once
// Counts the allocations made through the global operator new on the calling
// thread, for tests that check a path allocates nothing. The test program
// replaces operator new and delete with counting forms that allocate with
// malloc.

#include <cstddef>

namespace allocation_counter {

// Allocations made on this thread since it started.
std::size_t allocationsOnThisThread();

}  // namespace allocation_counter
