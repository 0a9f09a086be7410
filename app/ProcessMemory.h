#pragma once

namespace tessary {

// Keeps freed heap memory in the process for reuse instead of handing it back to the system
// at once. A download passes hundreds of megabytes through buffers of about a megabyte that
// Qt's network thread allocates and this app's transfer thread frees; with the allocator's
// moving defaults those buffers are often mapped afresh, and every page of each faults in
// again, which costs more than the copy into it. Call first thing in main().
void keepFreedMemoryForReuse();

}  // namespace tessary
