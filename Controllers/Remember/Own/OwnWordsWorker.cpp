/*
 * Runs catalogue searches, import reads and export writes as jobs on one background queue and
 * brings their answers back as replies. Jobs that need the catalogue go through withIndex, which
 * posts a rebuild ahead of the job when the catalogue's size has changed. Since jobs run in order,
 * the job then finds the new index in Shared, which needs no lock because only jobs use it. The
 * number of the latest search is an atomic, as both threads read it.
 */
#include "Controllers/Remember/Own/OwnWordsWorker.h"

#include "core/DelimitedText.h"
#include "platform/fs/SafeFiles.h"
#include "platform/threads/BackgroundQueue.h"

namespace tessary {

// The words and the index made from them, which answers with positions into exactly these words,
// so the two are replaced as a pair. Both start empty, not null, and a job can use them without a
// check.
struct OwnWordsWorker::Shared {
    std::shared_ptr<const std::vector<Word>> words = std::make_shared<const std::vector<Word>>();
    std::shared_ptr<const WordSearchIndex> index = std::make_shared<const WordSearchIndex>(std::span<const Word>());
};

OwnWordsWorker::OwnWordsWorker(Catalogue catalogue, QObject* parent)
    : QObject(parent),
      catalogue_(std::move(catalogue)),
      latestSearch_(std::make_shared<std::atomic<std::uint64_t>>(0)),
      shared_(std::make_shared<Shared>()) {}

OwnWordsWorker::~OwnWordsWorker() {
    queue_.reset();  // the running job ends, the rest are dropped, before anything they use goes
}

std::size_t OwnWordsWorker::catalogueSize() const {
    return catalogue_ ? catalogue_().size() : 0;
}

BackgroundQueue& OwnWordsWorker::queue() {
    if (!queue_) queue_ = std::make_unique<BackgroundQueue>("tessary-ownword");
    return *queue_;
}

void OwnWordsWorker::withIndex(std::function<void(const Shared&)> job) {
    BackgroundQueue& worker = queue();
    const std::span<const Word> now = catalogue_ ? catalogue_() : std::span<const Word>();
    // Comparing sizes is enough because the catalogue only grows. indexedSize_ starts at the
    // largest size_t, so even an empty catalogue differs the first time: sizes 0, 500, 500 give a
    // build, a rebuild and a reuse. It is updated when the rebuild is posted, not when it is done,
    // so a call made in between does not post a second one.
    if (now.size() != indexedSize_) {
        indexedSize_ = now.size();
        // Copies of the words share their texts with the catalogue: a copy costs a pointer each.
        auto words = std::make_shared<const std::vector<Word>>(now.begin(), now.end());
        worker.post([shared = shared_, words] {
            shared->index = std::make_shared<const WordSearchIndex>(*words);
            shared->words = words;
        });
    }
    worker.post([shared = shared_, job = std::move(job)] { job(*shared); });
}

void OwnWordsWorker::search(std::string query, std::size_t limit, std::function<void(Found)> done) {
    // Each search takes the next number. If "ca" gets 1 and "cat" gets 2, the job for "ca" returns
    // unsearched when it starts after "cat" was asked; if it was already running, its reply fails
    // the second check. Either way `done` is not called for "ca".
    const std::uint64_t ticket = ++*latestSearch_;
    withIndex([&worker = queue(), latest = latestSearch_, ticket, query = std::move(query), limit,
               done = std::move(done)](const Shared& shared) mutable {
        if (latest->load() != ticket) return;  // typed over: a newer search is queued
        auto result = shared.index->find(query, limit);
        // The words travel with the positions, so the answer stays valid when a later rebuild
        // replaces the pair in Shared.
        Found found{std::move(query), shared.words, std::move(result.indexes), result.total};
        worker.reply([latest, ticket, found = std::move(found), done = std::move(done)]() mutable {
            if (latest->load() == ticket) done(std::move(found));
        });
    });
}

void OwnWordsWorker::readImport(std::filesystem::path file, std::string language, std::function<void(Read)> done) {
    withIndex([&worker = queue(), file = std::move(file), language = std::move(language),
               done = std::move(done)](const Shared& shared) mutable {
        Read read;
        // The learner picked this file: a link to it is theirs to pick, so it is followed; only
        // a regular file is read, never a FIFO or a device.
        std::error_code error;
        const auto target = std::filesystem::canonical(file, error);
        // When the path cannot be resolved, the one given is tried instead, so the read itself
        // reports why, such as a missing file.
        const ReadResult bytes = readRegularFile(error ? file : target, kMaxImportBytes);
        if (!bytes.bytes) {
            switch (bytes.problem) {
                case ReadProblem::missing:
                    read.problem = "The file does not exist.";
                    break;
                case ReadProblem::notRegular:
                    read.problem = "That is not a file.";
                    break;
                case ReadProblem::tooLarge:
                    read.problem =
                        "The file is too big (more than " + std::to_string(kMaxImportBytes / (1024 * 1024)) + " MB).";
                    break;
                case ReadProblem::unreadable:
                    read.problem = "The file cannot be read.";
                    break;
            }
        } else if (auto table = readDelimited(*bytes.bytes); !table.table) {
            read.problem = table.problem;
        } else {
            read.plan = planImport(*table.table, *shared.words, *shared.index, language);
            // One usable word is enough for an import: `problem` then stays empty and the bad
            // lines travel in plan.rejected.
            if (read.plan.words.empty() && read.plan.rejected.empty())
                read.problem = "The file has no words.";
            else if (read.plan.words.empty())
                read.problem = "The file has no usable line.";
        }
        worker.reply([read = std::move(read), done = std::move(done)]() mutable { done(std::move(read)); });
    });
}

void OwnWordsWorker::write(std::filesystem::path file, std::string text, std::function<void(std::string)> done) {
    // A write needs no index, so it is posted directly, but it still waits for the jobs asked
    // before it.
    BackgroundQueue& worker = queue();
    worker.post([&worker, file = std::move(file), text = std::move(text), done = std::move(done)]() mutable {
        std::string problem = replaceFileContents(file, text).value_or("");
        worker.reply([problem = std::move(problem), done = std::move(done)]() mutable { done(std::move(problem)); });
    });
}

}  // namespace tessary
