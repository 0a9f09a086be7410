#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>

#include "core/Word.h"
#include "core/WordStore.h"
#include "platform/threads/BackgroundQueue.h"

namespace tessary {

// Saves of large words, written by the store's worker through a connection of its own, so the
// copy of their texts and the writing of their pages never hold up the main thread. One save
// at a time; each commit is synced before it counts as done.
class AsideSave {
public:
    // Words whose texts are longer than this, all together, are written aside.
    static constexpr std::size_t kAsideBytes = std::size_t{1} << 20;
    static bool worthIt(const Word& word);

    explicit AsideSave(std::filesystem::path file) : file_(std::move(file)) {}

    // Starts writing `word`; false when a save is already under way or no worker can start.
    bool start(const Word& word);
    bool busy() const { return static_cast<bool>(current_); }
    // Whether the save under way is of a word with `word`'s id.
    bool holds(const Word& word) const;
    // The outcome of the save under way once it is written (and the save is over); none before.
    std::optional<SaveOutcome> take();

private:
    struct Job {
        Word word;
        std::mutex mutex;
        std::optional<SaveOutcome> outcome;
    };
    static SaveOutcome write(const std::filesystem::path& file, const Word& word);

    std::filesystem::path file_;
    std::shared_ptr<Job> current_;
    std::unique_ptr<BackgroundQueue> worker_;  // last: started by the first save, joined first
};

}  // namespace tessary
