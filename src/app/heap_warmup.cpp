#include "app/heap_warmup.hpp"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

namespace hk::app {

namespace {
// glibc's own defaults: blocks from 128 KB are mapped on their own (and so are handed back
// when freed), the heap is trimmed once that much is free at its top, and each thread may
// have an arena of its own up to eight per processor.
constexpr int kMapThreshold = 128 * 1024;
}  // namespace

void warmHeap(size_t bytes) {
    // With a single processor the touching would only take turns with the start itself.
    if (std::thread::hardware_concurrency() < 2) return;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, int(bytes) * 2);
    mallopt(M_TRIM_THRESHOLD, int(bytes) * 4);
    std::thread([bytes] {
        auto* block = static_cast<volatile char*>(std::malloc(bytes));
        if (!block) return;
        long page = sysconf(_SC_PAGESIZE);
        for (size_t at = 0; at < bytes; at += size_t(page)) block[at] = 0;
        std::free(const_cast<char*>(block));
    }).detach();
}

void coolHeap() {
    mallopt(M_MMAP_THRESHOLD, kMapThreshold);
    mallopt(M_TRIM_THRESHOLD, kMapThreshold);
    mallopt(M_ARENA_MAX, 8 * int(std::max(1u, std::thread::hardware_concurrency())));
}

void releaseFreeHeap() { malloc_trim(0); }

}  // namespace hk::app
