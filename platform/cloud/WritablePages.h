#pragma once

#include <cstddef>

namespace tessary {

// Brings in the pages wholly inside [begin, begin + bytes), ready to be written, in one call
// instead of one fault per page as they are first written; large spans are offered huge pages.
// Contents are left as they are. A hint only: where the system cannot, pages come in on first
// write as usual.
void bringInWritablePages(void* begin, std::size_t bytes);

}  // namespace tessary
