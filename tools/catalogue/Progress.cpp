/*
 * Reports progress on stderr in a mode fixed at construction: a redrawn bar, plain stage lines, or
 * silence. stage names the work and resets the percentage, update redraws the bar as the
 * percentage moves, and done wipes the line, also on destruction.
 */
#include "tools/catalogue/Progress.h"

#include <cstdio>

#include <unistd.h>

namespace tessary::catalogue {

Progress::Progress(bool wanted) : bar_(wanted && isatty(STDERR_FILENO)), quiet_(!wanted) {}

Progress::~Progress() {
    done();
}

void Progress::stage(const std::string& name) {
    stage_ = name;
    lastPercent_ = -1;
    if (quiet_) return;
    if (bar_) {
        std::fprintf(stderr, "\r\033[K%s...", name.c_str());
        drawn_ = true;
    } else {
        std::fprintf(stderr, "tessary-catalogue: %s\n", name.c_str());
    }
}

void Progress::update(std::size_t done, std::size_t total) {
    if (!bar_ || total == 0) return;
    const int percent = static_cast<int>(done * 100 / total);
    if (percent == lastPercent_) return;
    lastPercent_ = percent;
    constexpr int kWidth = 30;
    // At 45 percent, 45 * 30 / 100 gives 13 marks and 17 blanks. The literal below needs at least
    // kWidth marks.
    const int filled = percent * kWidth / 100;
    std::fprintf(stderr, "\r\033[K%-10s [%.*s%*s] %3d%% %zu/%zu", stage_.c_str(), filled,
                 "##############################", kWidth - filled, "", percent, done, total);
    drawn_ = true;
}

void Progress::done() {
    if (bar_ && drawn_) std::fprintf(stderr, "\r\033[K");
    drawn_ = false;
}

}  // namespace tessary::catalogue
