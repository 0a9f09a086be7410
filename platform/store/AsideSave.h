#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include "core/Word.h"
#include "core/WordStore.h"
#include "platform/threads/BackgroundQueue.h"

namespace tessary {

// Saves of large words, and lists of words, written by the store's worker through a connection
// of its own, so the copy of their texts and the writing of their pages never hold up the main
// thread. One save at a time, each in one transaction; each commit is synced before it counts
// as done. Once a save is over, `written` runs on the thread that made this object, at a turn
// of its event loop: the time to take() its outcome. It is never called once this is gone.
class AsideSave {
public:
    // Words whose texts are longer than this, all together, are written aside.
    static constexpr std::size_t kAsideBytes = std::size_t{1} << 20;
    static bool worthIt(const Word& word);

    explicit AsideSave(std::filesystem::path file, std::function<void()> written = {})
        : file_(std::move(file)), written_(std::move(written)) {}

    // Starts writing `word`, or every word of `words`; false when a save is already under way
    // or no worker can start.
    bool start(const Word& word);
    bool startAll(std::vector<Word> words);
    bool busy() const { return static_cast<bool>(current_); }
    // Whether the save under way is of a word with `word`'s id, or of a list like `words`.
    bool holds(const Word& word) const;
    bool holdsAll(std::span<const Word> words) const;
    // The outcome of the save under way once it is written (and the save is over); none before.
    std::optional<SaveOutcome> take();
    std::optional<BatchOutcome> takeAll();

private:
    struct Job {
        std::vector<Word> words;
        bool list = false;  // started by startAll
        std::mutex mutex;
        std::optional<BatchOutcome> outcome;
    };
    bool begin(std::vector<Word> words, bool list);
    static BatchOutcome write(const std::filesystem::path& file, std::span<const Word> words);

    std::filesystem::path file_;
    std::function<void()> written_;
    std::shared_ptr<Job> current_;
    std::unique_ptr<BackgroundQueue> worker_;  // last: started by the first save, joined first
};

}  // namespace tessary
