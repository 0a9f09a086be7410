#pragma once

#include <cstddef>

namespace tessary {

// Offers huge pages for the pages wholly inside [begin, begin + bytes), a fresh block about to
// be written through: one fault per 2 MB instead of one per page. A hint only: where the system
// has none, pages come in on first write as usual. Nothing is brought in ahead: populating a
// span holds the process's memory-map lock throughout, and every other thread's mmap, munmap
// or brk (a malloc, a thread starting) waits behind it, the window's included.
void offerHugePages(void* begin, std::size_t bytes);

}  // namespace tessary
