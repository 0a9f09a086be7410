// Times reading the catalogue three ways, each in a process of its own so that peak memory is
// its own: the file read alone (the floor), our parse-and-convert into Words, and the obvious
// conversion through nlohmann::json.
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

#include "CatalogueParser.h"
#include "CloudDatabase.h"
#include "PaddedFileText.h"
#include "Word.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Resident and peak resident set sizes of this process, in bytes.
std::pair<double, double> rss() {
    std::ifstream status("/proc/self/status");
    std::string line;
    double now = 0, peak = 0;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) now = std::stod(line.substr(6)) * 1024;
        if (line.rfind("VmHWM:", 0) == 0) peak = std::stod(line.substr(6)) * 1024;
    }
    return {now, peak};
}

constexpr int kRuns = 3;

int measureOurs(const std::string& path) {
    const double baseline = rss().first;
    double bestRead = 1e9, bestParse = 1e9, bestConvert = 1e9, bestTotal = 1e9;
    double steady = 0, peak = 0;
    std::size_t count = 0;
    for (int run = 0; run < kRuns; ++run) {
        // The floor: the file into memory, nothing else.
        auto t0 = Clock::now();
        {
            auto text = simdjson::padded_string::load(path);
            if (text.error()) return 1;
            bestRead = std::min(bestRead, secondsSince(t0));
        }
        // Ours, as the app reads its on-device copy: the file mapped, parsed, and let go before
        // the conversion.
        t0 = Clock::now();
        auto text = tessary::PaddedFileText::load(QString::fromStdString(path));
        if (!text) return 1;
        auto t1 = Clock::now();
        std::optional<std::vector<tessary::Word>> words;
        double parse = 0;
        {
            auto snapshot = tessary::DataSnapshot::fromPaddedText(text->text());
            text.reset();
            parse = secondsSince(t1);
            auto t2 = Clock::now();
            words = tessary::wordsFromCatalogue(snapshot.value());
            bestConvert = std::min(bestConvert, secondsSince(t2));
        }
        bestTotal = std::min(bestTotal, secondsSince(t0));
        bestParse = std::min(bestParse, parse);
        if (!words) return 2;
        count = words->size();
        // Only the words are left: every parse buffer has gone with the snapshot.
        // The app loads once per launch, so memory is read after the first load; later runs
        // would count the allocator's free-but-resident heap left by the previous words.
        if (run == 0) {
            steady = rss().first - baseline;
            peak = rss().second - baseline;
        }
    }
    std::cout << "read=" << bestRead << "\nparse=" << bestParse << "\nconvert=" << bestConvert
              << "\nours=" << bestTotal << "\npeak=" << peak << "\nsteady=" << steady << "\nwords=" << count << "\n";
    return 0;
}

int measureNlohmann(const std::string& path) {
    const double baseline = rss().first;
    auto t0 = Clock::now();
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    std::vector<tessary::Word> words;
    if (json.is_array()) {
        for (const auto& element : json) {
            tessary::Word word;
            for (const auto& field : tessary::kWordFields) {
                auto it = element.find(std::string(field.catalogueKey));
                if (it != element.end() && it->is_string()) word.*field.member = it->get<std::string>();
            }
            words.push_back(std::move(word));
        }
    }
    const double total = secondsSince(t0);
    std::cout << "nlohmann=" << total << "\npeak=" << rss().second - baseline << "\nwords=" << words.size() << "\n";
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
    const std::string make = std::string(TESSARY_SOURCE_DIR) + "/tools/make-synthetic-catalogue " + path + " " +
                             std::to_string(count);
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
    std::printf("catalogue: %d words, %.1f MB\n", count, fileSize / mb);
    std::printf("%-28s %10s %10s\n", "path", "seconds", "vs read");
    std::printf("%-28s %10.3f %10.2f\n", "read file (floor)", ours["read"], 1.0);
    std::printf("%-28s %10.3f %10.2f\n", "ours: map+parse+convert", ours["ours"], ours["ours"] / ours["read"]);
    std::printf("%-28s %10.3f %10s\n", "  of which parse", ours["parse"], "");
    std::printf("%-28s %10.3f %10s\n", "  of which convert", ours["convert"], "");
    std::printf("%-28s %10.3f %10.2f\n", "nlohmann::json", theirs["nlohmann"], theirs["nlohmann"] / ours["read"]);
    std::printf("peak RSS: ours %.1f MB (%.2fx file), nlohmann %.1f MB (%.2fx file)\n", ours["peak"] / mb,
                ours["peak"] / fileSize, theirs["peak"] / mb, theirs["peak"] / fileSize);
    std::printf("steady RSS with only the words left: %.1f MB (%.2fx file)\n", ours["steady"] / mb,
                ours["steady"] / fileSize);
    std::printf("RESULT ours_vs_read=%.2f nlohmann_vs_ours=%.2f peak_rss_vs_file=%.2f steady_rss_vs_file=%.2f\n",
                ours["ours"] / ours["read"], theirs["nlohmann"] / ours["ours"], ours["peak"] / fileSize,
                ours["steady"] / fileSize);
    return 0;
}
