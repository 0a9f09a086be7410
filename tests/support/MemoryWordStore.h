#pragma once

#include <algorithm>
#include <vector>

#include "RecordingOutlets.h"
#include "WordStore.h"

namespace tessary::testing {

// A store that keeps added words in memory, logging each add into the shared call log.
class MemoryWordStore final : public WordStore, public WordList {
public:
    explicit MemoryWordStore(CallLog& log) : log_(log) {}
    void add(const Word& word) override {
        log_.push_back("add(" + describe(word.name) + ")");
        if (std::none_of(words.begin(), words.end(), [&](const Word& w) { return w.id == word.id; }))
            words.push_back(word);
    }
    const WordList& all() override { return *this; }
    void remove(const Word& word) override { std::erase_if(words, [&](const Word& w) { return w.id == word.id; }); }
    void removeAll() override { words.clear(); }
    ObservationToken observe(std::function<void(const StoreChange&)>) override { return {}; }
    std::size_t count() const override { return words.size(); }
    Word at(std::size_t i) const override { return words.at(i); }

    std::vector<Word> words;

private:
    CallLog& log_;
};

}  // namespace tessary::testing
