#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "tests/support/RecordingOutlets.h"
#include "core/WordStore.h"

namespace tessary::testing {

// A store that keeps added words in memory, logging each add into the shared call log. The
// outcomes queued in `scripted` answer the next adds in turn (a failed one stores nothing);
// `onDisk` says whether what it holds is on the disk yet, and settle() tells the observers of
// observeSettled() that it may have changed, as a store does once its sync is done.
class MemoryWordStore final : public WordStore, public WordList {
public:
    explicit MemoryWordStore(CallLog& log) : log_(log) {}
    SaveOutcome add(const Word& word) override {
        log_.push_back("add(" + describe(word.name()) + ")");
        if (!scripted.empty()) {
            const SaveOutcome next = scripted.front();
            scripted.pop_front();
            if (!next.saved()) return next;
        }
        if (std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.id() == word.id(); }))
            return {SaveOutcome::Kind::alreadyStored, {}};
        words.push_back(word);
        return {};
    }
    BatchOutcome addAll(std::span<const Word> list) override {
        if (!scripted.empty()) {
            const SaveOutcome next = scripted.front();
            scripted.pop_front();
            if (!next.saved()) return {next, {}};
        }
        BatchOutcome outcome;
        for (const Word& word : list) {
            const bool there =
                std::any_of(words.begin(), words.end(), [&](const Word& w) { return w.id() == word.id(); });
            if (!there) words.push_back(word);
            outcome.added.push_back(!there);
        }
        return outcome;
    }
    const WordList& all() override { return *this; }
    void remove(const Word& word) override {
        std::erase_if(words, [&](const Word& w) { return w.id() == word.id(); });
    }
    void removeAll() override { words.clear(); }
    ObservationToken observe(std::function<void(const StoreChange&)>) override { return {}; }
    std::size_t count() const override { return words.size(); }
    Word at(std::size_t i) const override { return words.at(i); }

    Durability durability() override { return onDisk; }
    ObservationToken observeSettled(std::function<void()> settled) override {
        auto handler = std::make_shared<std::function<void()>>(std::move(settled));
        settledHandlers_.push_back(handler);
        return ObservationToken([this, handler] { std::erase(settledHandlers_, handler); });
    }
    void settle() {
        const auto handlers = settledHandlers_;
        for (const auto& handler : handlers) (*handler)();
    }

    std::vector<Word> words;
    std::deque<SaveOutcome> scripted;
    Durability onDisk = Durability::onDisk;  // what durability() answers

private:
    CallLog& log_;
    std::vector<std::shared_ptr<std::function<void()>>> settledHandlers_;
};

}  // namespace tessary::testing
