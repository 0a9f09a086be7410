#include "platform/cloud/FreedMemory.h"

#include <cstdlib>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace tessary {

void returnFreedMemory() {
#if defined(__GLIBC__)
    // glibc keeps freed blocks of every thread's arena for reuse; only a trim hands the
    // pages inside them back.
    ::malloc_trim(0);
#endif
}

}  // namespace tessary
