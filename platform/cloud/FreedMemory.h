#pragma once

namespace tessary {

// Gives the memory the allocator holds free back to the system, so that a large document let
// go (a refused download, say) does not stay in the process's resident memory. Takes a few
// milliseconds for a large heap: call it off the window's thread.
void returnFreedMemory();

}  // namespace tessary
