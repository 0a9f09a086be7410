#pragma once

#include <memory>

#include "core/Scheduler.h"
#include "core/WordStore.h"

namespace tessary {

class StoreFile;

// One handle on a store file. Handles on the same file share its rows and its change feed.
class SqliteWordStore final : public WordStore {
public:
    SqliteWordStore(std::shared_ptr<StoreFile> file, Scheduler& mainLoop);

    SaveOutcome add(const Word& word) override;
    BatchOutcome addAll(std::span<const Word> words) override;
    const WordList& all() override { return list_; }
    void remove(const Word& word) override;
    void removeAll() override;
    Durability durability() override;
    [[nodiscard]] ObservationToken observeSettled(std::function<void()> settled) override;
    [[nodiscard]] ObservationToken observe(std::function<void(const StoreChange&)> handler) override;

private:
    // Answers from the shared file, so it always shows the current rows, whoever wrote them.
    class LiveList final : public WordList {
    public:
        explicit LiveList(StoreFile& file) : file_(file) {}
        std::size_t count() const override;
        Word at(std::size_t index) const override;
        Word headAt(std::size_t index, std::span<const Word::Field> fields, std::size_t maxBytes) const override;

    private:
        StoreFile& file_;
    };

    std::shared_ptr<StoreFile> file_;
    Scheduler& mainLoop_;
    LiveList list_;
};

}  // namespace tessary
