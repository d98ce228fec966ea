#pragma once
// Counts the calls of the global operator new in the benchmark program, so a figure can show
// that a steady fight step allocates nothing.
#include <cstdint>

namespace tf::bench {

std::uint64_t AllocationCount();  // since the program started

}  // namespace tf::bench
