/*
 * Shrinks a block to whole pages and advises the kernel to back them with huge pages.
 */
#include "platform/cloud/HugePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>

namespace tessary {

void offerHugePages(void* begin, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (bytes < kHugePage) return;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise() needs an aligned start: with 4096-byte pages, address 5000 becomes 8192, and an
    // end of 20000 becomes 16384.
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    if (to > from) ::madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#else
    (void)begin;
    (void)bytes;
#endif
}

}  // namespace tessary
