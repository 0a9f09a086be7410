#include "app/ProcessMemory.h"

#include <cstdlib>  // defines __GLIBC__ on glibc

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessary {

namespace {
// Blocks up to this size come from the heap and are reused once freed; larger ones (the word
// table of a big catalogue) are still mapped on their own and returned whole when freed.
constexpr int kMapAbove = 8 << 20;
// Free memory at the top of a heap is returned to the system once it passes this much: a
// bound on what is kept, a few download buffers' worth.
constexpr int kTrimAbove = 32 << 20;
}  // namespace

void keepFreedMemoryForReuse() {
#if defined(__GLIBC__)
    // Fixed values also stop glibc from moving these thresholds as blocks are freed.
    ::mallopt(M_MMAP_THRESHOLD, kMapAbove);
    ::mallopt(M_TRIM_THRESHOLD, kTrimAbove);
#endif
}

}  // namespace tessary
