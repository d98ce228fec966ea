#pragma once
// Counts every call of the global operator new in this program, so a benchmark can show that
// a steady-state frame allocates nothing.
#include <cstdint>

namespace tf::bench {

// Allocations made since the program started.
std::uint64_t AllocationCount();
// Prints the call stack of the next `count` allocations to stderr.
void TraceAllocations(int count);

}  // namespace tf::bench
