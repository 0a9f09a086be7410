// Times reading the catalogue three ways, each in a process of its own so that peak memory is
// its own: the file read alone (the floor), our parse-and-convert into Words, and the obvious
// conversion through nlohmann::json. A launch pays the first run in a fresh process, so that
// is reported beside the best of three; nlohmann gets the same sized read and the same runs.
//
//   bench_catalogue_load [--count N]       driver: prints a table and the RESULT line
//   bench_catalogue_load --ours FILE       one measurement, printed as key=value lines
//   bench_catalogue_load --nlohmann FILE

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/support/ResidentMemory.h"
#include "core/CatalogueParser.h"
#include "core/CloudDatabase.h"
#include "platform/cloud/MappedTextSource.h"
#include "core/Word.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

constexpr int kRuns = 3;

// The whole file into a string sized from its length: the read both parsers are given.
std::string readSized(const std::string& path) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(in.tellg()), '\0');
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    return text;
}

int measureOurs(const std::string& path) {
    const double baseline = tessary::bench::residentMemory().now;
    double bestRead = 1e9, bestTotal = 1e9, firstTotal = 0, firstRead = 0;
    double steady = 0, peak = 0;
    std::size_t count = 0;
    for (int run = 0; run < kRuns; ++run) {
        // Ours, as the app reads its on-device copy: the file mapped, read in place into
        // words that point at their recordings. Timed first, so run 0 is a fresh process's.
        auto t0 = Clock::now();
        std::optional<std::vector<tessary::Word>> words;
        {
            auto text = tessary::MappedTextSource::open(QString::fromStdString(path));
            if (!text) return 1;
            words = tessary::DataSnapshot::fromSource(text).takeWords();
            text->dropResidentPages();
        }
        const double total = secondsSince(t0);
        if (run == 0) firstTotal = total;
        bestTotal = std::min(bestTotal, total);
        if (!words) return 2;
        count = words->size();
        // The app loads once per launch, so memory is read after the first load.
        if (run == 0) {
            steady = tessary::bench::residentMemory().now - baseline;
            peak = tessary::bench::residentMemory().peak - baseline;
        }
        // The floor: the same file into memory, nothing else.
        t0 = Clock::now();
        {
            const std::string text = readSized(path);
            if (text.empty()) return 1;
        }
        const double read = secondsSince(t0);
        if (run == 0) firstRead = read;
        bestRead = std::min(bestRead, read);
    }
    std::cout << "read=" << bestRead << "\nfirst_read=" << firstRead << "\nours=" << bestTotal
              << "\nfirst=" << firstTotal << "\npeak=" << peak << "\nsteady=" << steady << "\nwords=" << count << "\n";
    return 0;
}

int measureNlohmann(const std::string& path) {
    const double baseline = tessary::bench::residentMemory().now;
    double best = 1e9, first = 0, peak = 0;
    std::size_t count = 0;
    for (int run = 0; run < kRuns; ++run) {
        auto t0 = Clock::now();
        std::vector<tessary::Word> words;
        {
            const std::string text = readSized(path);
            auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
            if (json.is_array()) {
                for (const auto& element : json) {
                    tessary::WordBuilder word;
                    for (const auto& field : tessary::kWordFields) {
                        auto it = element.find(std::string(field.catalogueKey));
                        if (it != element.end() && it->is_string()) word.set(field.field, it->get<std::string>());
                    }
                    words.push_back(word.build());
                }
            }
        }
        const double total = secondsSince(t0);
        if (run == 0) {
            first = total;
            peak = tessary::bench::residentMemory().peak - baseline;
        }
        best = std::min(best, total);
        count = words.size();
    }
    std::cout << "nlohmann=" << best << "\nfirst=" << first << "\npeak=" << peak << "\nwords=" << count << "\n";
    return 0;
}

std::map<std::string, double> runChild(const char* self, const char* mode, const std::string& path) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) std::exit(3);
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(self, self, mode, path.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    std::string out;
    char buf[4096];
    for (ssize_t n; (n = read(pipeFds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::cerr << mode << " failed\n";
        std::exit(4);
    }
    std::map<std::string, double> values;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        auto eq = line.find('=');
        if (eq != std::string::npos) values[line.substr(0, eq)] = std::stod(line.substr(eq + 1));
    }
    return values;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--ours") return measureOurs(argv[2]);
    if (argc == 3 && std::string(argv[1]) == "--nlohmann") return measureNlohmann(argv[2]);
    int count = 22000;
    if (argc == 3 && std::string(argv[1]) == "--count") count = std::atoi(argv[2]);

    const std::string path = std::string(BENCH_DATA_DIR) + "/synthetic-" + std::to_string(count) + ".json";
    const std::string make =
        std::string(TESSARY_SOURCE_DIR) + "/tools/make-synthetic-catalogue " + path + " " + std::to_string(count);
    if (std::system(make.c_str()) != 0) return 5;
    std::ifstream sizeProbe(path, std::ios::binary | std::ios::ate);
    const double fileSize = static_cast<double>(sizeProbe.tellg());

    auto self = "/proc/self/exe";
    auto ours = runChild(self, "--ours", path);
    auto theirs = runChild(self, "--nlohmann", path);
    if (ours["words"] != count || theirs["words"] != count) {
        std::cerr << "word counts differ\n";
        return 6;
    }

    const double mb = 1024 * 1024;
    std::printf("catalogue: %d words, %.1f MB; first run in a fresh process and best of %d\n", count, fileSize / mb,
                kRuns);
    std::printf("%-34s %10s %10s %10s\n", "path", "first s", "best s", "best/read");
    std::printf("%-34s %10.3f %10.3f %10.2f\n", "read file into memory (floor)", ours["first_read"], ours["read"], 1.0);
    std::printf("%-34s %10.3f %10.3f %10.2f\n", "ours: map, read in place, convert", ours["first"], ours["ours"],
                ours["ours"] / ours["read"]);
    std::printf("%-34s %10.3f %10.3f %10.2f\n", "nlohmann: same read, parse, convert", theirs["first"],
                theirs["nlohmann"], theirs["nlohmann"] / ours["read"]);
    std::printf("peak RSS: ours %.1f MB (%.2fx file), nlohmann %.1f MB (%.2fx file)\n", ours["peak"] / mb,
                ours["peak"] / fileSize, theirs["peak"] / mb, theirs["peak"] / fileSize);
    std::printf("steady RSS with only the words left: %.1f MB (%.2fx file)\n", ours["steady"] / mb,
                ours["steady"] / fileSize);
    std::printf(
        "RESULT ours_vs_read=%.2f first_ours_vs_read=%.2f nlohmann_vs_ours=%.2f first_nlohmann_vs_ours=%.2f "
        "peak_rss_vs_file=%.2f steady_rss_vs_file=%.2f\n",
        ours["ours"] / ours["read"], ours["first"] / ours["first_read"], theirs["nlohmann"] / ours["ours"],
        theirs["first"] / ours["first"], ours["peak"] / fileSize, ours["steady"] / fileSize);
    return 0;
}
