#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace tessary {

// Room for the records of many words, taken in large chunks that never move, so that words
// can point into it while more are added and a catalogue costs no allocation a word. Let go
// whole, with the last word that keeps it.
class WordArena {
public:
    // `bytes` of fresh room, valid as long as the arena.
    char* allocate(std::size_t bytes);
    // The bytes handed out so far.
    std::size_t used() const { return used_; }

private:
    std::vector<std::unique_ptr<char[]>> chunks_;
    char* next_ = nullptr;
    std::size_t left_ = 0;
    std::size_t used_ = 0;
};

}  // namespace tessary
