#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "ObservationToken.h"
#include "Word.h"

namespace tessary {

// A change report of the live list of stored words.
struct StoreChange {
    enum class Kind { initial, update, error };
    Kind kind = Kind::initial;
    std::vector<std::size_t> deletions;      // positions in the list before the change
    std::vector<std::size_t> insertions;     // positions in the list after the change
    std::vector<std::size_t> modifications;  // positions in the list after the change
    std::string error;                       // description, for Kind::error
};

// The live list of all stored words: count and element always answer for the current contents.
class WordList {
public:
    virtual ~WordList() = default;
    virtual std::size_t count() const = 0;
    virtual Word at(std::size_t index) const = 0;
};

// The remembered-words store. Every write is one transaction; a failed one leaves the store
// unchanged and is ignored by the callers.
class WordStore {
public:
    virtual ~WordStore() = default;
    // Inserts a copy of the word; a word whose id is already stored changes nothing.
    virtual void add(const Word& word) = 0;
    virtual const WordList& all() = 0;
    virtual void remove(const Word& word) = 0;
    virtual void removeAll() = 0;
    // The handler runs on the main thread: first with initial, then with update after every
    // committed change that touches the list, until the token is dropped.
    [[nodiscard]] virtual ObservationToken observe(std::function<void(const StoreChange&)> handler) = 0;
};

}  // namespace tessary
