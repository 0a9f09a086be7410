/*
 * Asks the kernel through madvise to prepare the whole pages of a span; the results are ignored,
 * so a refusal changes nothing for the caller.
 */
#include "platform/cloud/WritablePages.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

namespace tessary {

void bringInWritablePages(void* begin, std::size_t bytes) {
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // Start rounds up, end rounds down: with 4096-byte pages, address 5000 and 10000 bytes give
    // 8192 to 12288, one page.
    const auto from = (reinterpret_cast<std::uintptr_t>(begin) + page - 1) / page * page;
    const auto to = (reinterpret_cast<std::uintptr_t>(begin) + bytes) / page * page;
    if (to <= from) return;
    auto* start = reinterpret_cast<void*>(from);
#ifdef MADV_HUGEPAGE
    constexpr std::size_t kHugePage = std::size_t(2) << 20;
    if (to - from >= kHugePage) ::madvise(start, to - from, MADV_HUGEPAGE);
#endif
#ifdef MADV_POPULATE_WRITE
    ::madvise(start, to - from, MADV_POPULATE_WRITE);
#endif
}

}  // namespace tessary
