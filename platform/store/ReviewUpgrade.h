#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "platform/threads/BackgroundQueue.h"

namespace tessary {

// Adds the review tables to a word list file through a connection of its own, on a worker
// thread: every saved word gets its card then, which for a long list is more than a frame's
// work. The commit is synced before it counts as done. One upgrade per object. Once it is over,
// `over` runs on the thread that made this object, at a turn of its event loop, unless this
// is gone by then; it may destroy this object.
class ReviewUpgrade {
public:
    struct Outcome {
        int code = 0;  // SQLITE_OK when the tables are there
        std::string reason;
    };

    explicit ReviewUpgrade(std::filesystem::path file, std::function<void()> over = {})
        : file_(std::move(file)), over_(std::move(over)) {}

    // Starts the upgrade; false when no worker can start (the caller upgrades on its own).
    bool start();
    // The outcome once the upgrade is over; none while it runs.
    std::optional<Outcome> outcome();

private:
    struct Job {
        std::mutex mutex;
        std::optional<Outcome> outcome;
    };
    static Outcome run(const std::filesystem::path& file);

    std::filesystem::path file_;
    std::function<void()> over_;
    std::shared_ptr<Job> job_;
    std::unique_ptr<BackgroundQueue> worker_;  // last: joined before the job goes
};

}  // namespace tessary
