#pragma once

#include <QObject>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/Word.h"
#include "core/WordImport.h"
#include "core/WordSearch.h"

namespace tessary {

class BackgroundQueue;

// The remember screen's work that could hold up a frame, on one worker thread: making the
// catalogue's search index, searching it, reading and matching an import file, writing an
// export. Jobs run in the order asked on a BackgroundQueue; each answer comes back on the main
// thread as one of its replies, so none arrives once this is gone. A job sees only copies it
// was given and the index, which no main-thread object touches.
class OwnWordsWorker final : public QObject {
    Q_OBJECT
public:
    using Catalogue = std::function<std::span<const Word>()>;

    explicit OwnWordsWorker(Catalogue catalogue, QObject* parent = nullptr);
    ~OwnWordsWorker() override;

    // How many catalogue words there are now; 0 before the catalogue has arrived.
    std::size_t catalogueSize() const;

    struct Found {
        std::string query;
        std::shared_ptr<const std::vector<Word>> words;  // the catalogue the indexes point into
        std::vector<std::size_t> indexes;
        std::size_t total = 0;
    };
    // Finds `query` in the catalogue; `done` gets the answer unless a later search came first.
    void search(std::string query, std::size_t limit, std::function<void(Found)> done);

    struct Read {
        std::string problem;  // why the file cannot be imported; empty when `plan` holds its words
        ImportPlan plan;
    };
    // Reads `file` (at most kMaxImportBytes) and matches its words to the catalogue.
    static constexpr std::size_t kMaxImportBytes = 4 * 1024 * 1024;
    void readImport(std::filesystem::path file, std::string language, std::function<void(Read)> done);

    // Writes `text` as the contents of `file`, atomically; `done` gets the reason it failed, or
    // an empty text.
    void write(std::filesystem::path file, std::string text, std::function<void(std::string problem)> done);

private:
    struct Shared;
    // Runs `job` on the worker with the index of the catalogue as it is now (made first when
    // the catalogue has grown since the last one).
    void withIndex(std::function<void(const Shared&)> job);
    BackgroundQueue& queue();  // made by the first job

    Catalogue catalogue_;
    std::size_t indexedSize_ = static_cast<std::size_t>(-1);
    std::shared_ptr<std::atomic<std::uint64_t>> latestSearch_;
    std::shared_ptr<Shared> shared_;          // touched by jobs only, on the worker
    std::unique_ptr<BackgroundQueue> queue_;  // last: joined before the rest goes
};

}  // namespace tessary
