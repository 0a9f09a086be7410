// Saves words w0, w1, ... one by one into the store file given as the first argument and
// writes each one's number to standard output once add() has said it is stored; with
// --rate, once the word has also been rated good in its review state. Runs until killed.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "core/ReviewScheduler.h"
#include "platform/store/OpenWordStore.h"
#include "platform/store/SqliteReviewStore.h"
#include "tests/support/VirtualClock.h"

int main(int argc, char** argv) {
    const bool rate = argc == 3 && std::string(argv[2]) == "--rate";
    if (argc != 2 && !rate) {
        std::fprintf(stderr, "usage: %s STORE-FILE [--rate]\n", argv[0]);
        return 2;
    }
    tessary::VirtualClock clock;
    auto store = tessary::openWordStore(argv[1], clock);
    if (!store) return 1;
    tessary::SqliteReviewStore reviews(argv[1]);
    const tessary::ReviewScheduler scheduler;
    while (reviews.preparing()) usleep(1000);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::string key = std::to_string(i);
        tessary::Word word("w" + key, "name " + key, "eg " + key, "(n)", "vi", "en " + key, "kr", "jp", "cn", "/uk/",
                           "/us/", std::string(2000 + i % 7 * 1000, 'U'), std::string(3000, 'S'));
        if (!store->add(word).saved()) return 1;
        if (rate) {
            const tessary::ReviewEntry rated{"w" + key, scheduler.rate({}, tessary::fsrs::Rating::good, i)};
            if (!reviews.record(rated, tessary::fsrs::Rating::good, i, tessary::ReviewPhase::fresh).saved()) return 1;
        }
        const std::string line = key + "\n";
        // Straight to the pipe, no buffering: a reported word has been saved.
        if (write(STDOUT_FILENO, line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 1;
    }
    return 0;
}
