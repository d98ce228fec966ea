/*
 * Replaces the global operator new and delete, so that allocations anywhere in the program can be
 * counted and, on request, traced. The replaced forms of new go through Allocate, which adds one
 * to a shared atomic counter, calls Trace and then takes the memory from the C heap.
 * TraceAllocations sets a budget of stacks to print, and Trace spends one per stack until none is
 * left.
 */
#include "counting_allocator.h"

#include <execinfo.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace {
std::atomic<std::uint64_t> allocations{0};
std::atomic<int> traces{0};
// Set while this thread prints a stack. If backtrace itself allocates, the nested call is still
// counted but returns early from Trace instead of recursing.
thread_local bool tracing = false;

// Prints where an allocation comes from (symbolise with addr2line or gdb).
void Trace() {
    if (tracing || traces.load(std::memory_order_relaxed) <= 0) return;
    tracing = true;
    traces.fetch_sub(1, std::memory_order_relaxed);
    void* frames[24];
    int n = backtrace(frames, 24);
    const char sep[] = "---- allocation\n";
    (void)!write(2, sep, sizeof sep - 1);
    backtrace_symbols_fd(frames, n, 2);
    tracing = false;
}

void* Allocate(std::size_t n, std::size_t align) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    Trace();
    if (n == 0) n = 1;
    // The plain forms pass align 0 and take malloc. aligned_alloc gets a size rounded up to a
    // multiple of the alignment: 100 bytes at 64 become 163 / 64 * 64 = 128.
    void* p = align > alignof(std::max_align_t)
                  ? std::aligned_alloc(align, (n + align - 1) / align * align)
                  : std::malloc(n);
    if (!p) throw std::bad_alloc();
    return p;
}
}  // namespace

std::uint64_t tf::bench::AllocationCount() { return allocations.load(std::memory_order_relaxed); }
void tf::bench::TraceAllocations(int count) { traces.store(count, std::memory_order_relaxed); }

void* operator new(std::size_t n) { return Allocate(n, 0); }
void* operator new[](std::size_t n) { return Allocate(n, 0); }
void* operator new(std::size_t n, std::align_val_t a) {
    return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return Allocate(n, static_cast<std::size_t>(a));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n, 0);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    try {
        return Allocate(n, 0);
    } catch (...) {
        return nullptr;
    }
}
// free accepts memory from both malloc and aligned_alloc, so the deletes can ignore size and
// alignment.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
