#include "core/WordArena.h"

namespace tessary {

namespace {
constexpr std::size_t kChunk = std::size_t(1) << 20;
// A request this large gets a chunk of its own, so that no chunk is left more than a quarter
// empty.
constexpr std::size_t kOwnChunk = kChunk / 4;
}  // namespace

char* WordArena::allocate(std::size_t bytes) {
    used_ += bytes;
    if (bytes >= kOwnChunk) {
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(bytes));
        return chunks_.back().get();
    }
    if (bytes > left_) {
        chunks_.push_back(std::make_unique_for_overwrite<char[]>(kChunk));
        next_ = chunks_.back().get();
        left_ = kChunk;
    }
    char* at = next_;
    next_ += bytes;
    left_ -= bytes;
    return at;
}

}  // namespace tessary
