#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <sstream>
#include <thread>

#include "platform/store/SqliteReviewStore.h"
#include "tests/store/StoreTestSupport.h"

using namespace tessary;
using namespace tessary::testing;

namespace {

// Reads whole lines of numbers from the child's pipe.
class ReportReader {
public:
    explicit ReportReader(int fd) : fd_(fd) {}
    // Reads until at least `wanted` reports are in or the pipe ends; false at the end.
    bool readUntil(std::size_t wanted) {
        while (reported.size() < wanted) {
            char buffer[256];
            const ssize_t n = read(fd_, buffer, sizeof buffer);
            if (n <= 0) return false;
            pending_.append(buffer, static_cast<std::size_t>(n));
            std::size_t end;
            while ((end = pending_.find('\n')) != std::string::npos) {
                reported.push_back(std::stoi(pending_.substr(0, end)));
                pending_.erase(0, end + 1);
            }
        }
        return true;
    }
    std::vector<int> reported;

private:
    int fd_;
    std::string pending_;
};

// Runs the saving child on `file` and kills it at a random moment: after some reports, then a
// little later still, so the kill lands anywhere in a write. The numbers it reported.
std::vector<int> saveUntilKilled(const std::filesystem::path& file, bool rate, std::mt19937& random) {
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    const pid_t child = fork();
    EXPECT_GE(child, 0);
    if (child == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(STORE_SAVE_CHILD, STORE_SAVE_CHILD, file.c_str(), rate ? "--rate" : static_cast<char*>(nullptr),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    ReportReader reader(fds[0]);
    const auto saves = std::uniform_int_distribution<std::size_t>(1, 40)(random);
    const auto delay = std::chrono::microseconds(std::uniform_int_distribution<int>(0, 4000)(random));
    const bool running = reader.readUntil(saves);
    std::this_thread::sleep_for(delay);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    reader.readUntil(static_cast<std::size_t>(-1));  // whatever it reported before it died
    close(fds[0]);
    EXPECT_TRUE(running) << "the child stopped on its own with status " << status;
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return reader.reported;
}

TEST(Durability, EveryReportedSaveSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const auto file = dir / "remember.sqlite3";
        const auto reported = saveUntilKilled(file, false, random);
        if (::testing::Test::HasFailure()) return;
        EXPECT_EQ(integrityCheck(file), "ok");
        VirtualClock clock;
        auto store = openWordStore(file, clock);
        ASSERT_TRUE(store);
        const auto words = contents(store->all());
        // Every reported save is there, in order; the save under way at the kill may be too.
        ASSERT_GE(words.size(), reported.size());
        ASSERT_LE(words.size(), reported.size() + 1);
        for (std::size_t i = 0; i < words.size(); ++i) {
            EXPECT_EQ(words[i].id(), "w" + std::to_string(i));
            if (i < reported.size()) {
                EXPECT_EQ(reported[i], static_cast<int>(i));
            }
        }
    }
}

TEST(Durability, EveryReportedRatingSurvivesSigkill) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        TempDir dir;
        const auto file = dir / "remember.sqlite3";
        const auto reported = saveUntilKilled(file, true, random);
        if (::testing::Test::HasFailure()) return;
        EXPECT_EQ(integrityCheck(file), "ok");
        // Every reported rating is in the log and in its card; the one under way may be too.
        SqliteReviewStore reviews(file);
        prepared(reviews);
        const auto rated = reviews.introducedSince(0);
        ASSERT_GE(rated, reported.size());
        ASSERT_LE(rated, reported.size() + 1);
        // Word i was rated good at time i: in learning, due at i + 600, so by then i + 1 are due.
        for (const int i : reported) EXPECT_EQ(reviews.dueCount(i + 600, i + 601), static_cast<std::size_t>(i) + 1);
        const auto first = reviews.nextDue(600, 601);
        ASSERT_TRUE(first);
        EXPECT_EQ(first->wordId, "w0");
        EXPECT_EQ(first->card.reps, 1);
        EXPECT_EQ(first->card.phase, ReviewPhase::learning);
    }
}

}  // namespace
