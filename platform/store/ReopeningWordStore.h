#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Scheduler.h"
#include "core/WordStore.h"

namespace tessary {

// A store handle that exists even when its file cannot be opened (read-only folder, full disk,
// damaged or locked file). Until the file opens it reads as an empty list, add() answers
// failed with the reason (busy while another program holds the file locked), and removals do
// nothing; every write and every reopen() tries the
// file again, so freeing disk space or unlocking the file brings the list back without a
// restart. Observers keep observing across the opening: once the file opens they receive a
// fresh initial report that shows its rows. A file that fails is left as it was (see
// openWordStore). Main thread only.
class ReopeningWordStore final : public WordStore {
public:
    using Log = std::function<void(const std::string& line)>;
    // `later` leaves the file alone until the handle is first used or reopen() is called: a
    // launch need not read a long list that nothing shows yet.
    enum class Open { now, later };
    ReopeningWordStore(std::filesystem::path file, Scheduler& mainLoop, Log log = {}, Open open = Open::now);
    ~ReopeningWordStore() override;

    SaveOutcome add(const Word& word) override;
    BatchOutcome addAll(std::span<const Word> words) override;
    const WordList& all() override { return list_; }
    void remove(const Word& word) override;
    void removeAll() override;
    Durability durability() override { return inner_ ? inner_->durability() : Durability::onDisk; }
    // Observers keep observing across the opening, as change observers do.
    [[nodiscard]] ObservationToken observeSettled(std::function<void()> settled) override;
    [[nodiscard]] ObservationToken observe(std::function<void(const StoreChange&)> handler) override;
    bool reopen() override;

    bool isOpen() const { return static_cast<bool>(inner_); }
    // Why the last attempt to open failed; empty once open.
    const std::string& openProblem() const { return openProblem_; }

private:
    struct Observer;
    class List final : public WordList {
    public:
        explicit List(const ReopeningWordStore& owner) : owner_(owner) {}
        std::size_t count() const override;
        Word at(std::size_t index) const override;
        Word headAt(std::size_t index, std::span<const Word::Field> fields, std::size_t maxBytes) const override;

    private:
        const ReopeningWordStore& owner_;
    };

    void attach(const std::shared_ptr<Observer>& observer);
    void settled();

    std::filesystem::path file_;
    Scheduler& mainLoop_;
    Log log_;
    std::shared_ptr<WordStore> inner_;
    std::string openProblem_;
    bool openBusy_ = false;  // the last attempt failed on another program's lock
    std::vector<std::shared_ptr<Observer>> observers_;
    struct SettledObserver {
        std::function<void()> handler;
        bool ended = false;
    };
    std::vector<std::shared_ptr<SettledObserver>> settledObservers_;
    ObservationToken innerSettled_;  // the file's word for all of settledObservers_, once it is open
    List list_{*this};
};

}  // namespace tessary
