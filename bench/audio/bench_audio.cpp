// Latency of the pronunciation player, from the call to the first PCM frame handed to the output:
// for the welcome word's recording (about 6 KB of MP3) and for speech of one word. The same MP3
// is decoded by the mpg123 command-line tool in the same run, timed from its start to the first
// PCM byte it writes, as a yardstick.
//
// Usage: bench_audio [rounds]   (default 1000 recording rounds, a tenth of that for speech)

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "Base64.h"
#include "CapturingPcmOutput.h"
#include "Mp3Decoder.h"
#include "TSAudioPlayer.h"
#include "WelcomeWord.h"

extern char** environ;

using namespace tessary;
using Clock = std::chrono::steady_clock;

namespace {

double ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

std::unique_ptr<TSAudioPlayer> makePlayer(const std::shared_ptr<CapturingPcmOutput>& output) {
    TSAudioPlayer::Environment environment;
    environment.output = output;
    environment.outputVolume = [] { return 0.5; };
    return std::make_unique<TSAudioPlayer>(std::move(environment));
}

std::vector<double> recordingFirstFrames(const std::string& base64, int rounds) {
    std::vector<double> times;
    auto output = std::make_shared<CapturingPcmOutput>();
    auto player = makePlayer(output);
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        player->playRecording(base64);
        const auto& capture = output->captures().back();
        if (!capture.firstSamples) return {};
        times.push_back(ms(*capture.firstSamples - start));
    }
    return times;
}

std::vector<double> speechFirstFrames(int rounds) {
    std::vector<double> times;
    auto output = std::make_shared<CapturingPcmOutput>();
    auto player = makePlayer(output);
    player->speak(std::string("warm"), std::string("UK"));  // starts the engine, opens the stream
    output->pumpUntilExhausted(std::chrono::seconds(10));
    for (int i = 0; i < rounds; ++i) {
        const std::size_t before = output->captures().at(0).samples.size();
        const auto start = Clock::now();
        player->speak(std::string("hello"), std::string("UK"));
        const auto deadline = start + std::chrono::seconds(5);
        // The output's side: pull as a device would, as often as it can.
        while (output->captures()[0].samples.size() == before && Clock::now() < deadline) {
            output->pump();
            std::this_thread::yield();
        }
        times.push_back(ms(Clock::now() - start));
        output->pumpUntilExhausted(std::chrono::seconds(10));
    }
    return times;
}

// Runs `mpg123 -q -s <file>` and times the first PCM byte on its standard output; the full
// decode time goes to *whole. Negative when the tool cannot run.
double cliFirstFrame(const std::string& path, double* whole) {
    int pipeFds[2];
    if (pipe(pipeFds) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    std::string tool = "mpg123", quiet = "-q", stdoutFlag = "-s", file = path;
    char* argv[] = {tool.data(), quiet.data(), stdoutFlag.data(), file.data(), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawnp(&pid, "mpg123", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return -1;
    }
    double first = -1;
    std::size_t total = 0;
    char buffer[65536];
    for (;;) {
        const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
        if (n <= 0) break;
        if (first < 0) first = ms(Clock::now() - start);
        total += static_cast<std::size_t>(n);
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    *whole = ms(Clock::now() - start);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || total == 0) return -1;
    return first;
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1000;
    const std::string base64 = *welcomeWord().suk;
    const std::vector<std::uint8_t> bytes = decodeBase64(base64).value_or(std::vector<std::uint8_t>{});
    std::printf("recording: %zu bytes of MP3, %zu of base64\n", bytes.size(), base64.size());

    const auto ours = recordingFirstFrames(base64, rounds);
    if (ours.empty()) {
        std::fprintf(stderr, "bench_audio: the recording did not play\n");
        return 1;
    }
    std::vector<double> wholeDecode;
    for (int i = 0; i < rounds; ++i) {
        const auto start = Clock::now();
        auto decoder = Mp3Decoder::open(bytes);
        const auto pcm = decoder->readAll();
        wholeDecode.push_back(ms(Clock::now() - start));
    }
    const auto speech = speechFirstFrames(std::max(5, rounds / 10));

    char path[] = "/tmp/bench_audio_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
        std::fprintf(stderr, "bench_audio: cannot write a temporary file\n");
        return 1;
    }
    close(fd);
    std::vector<double> cliFirst;
    std::vector<double> cliWhole;
    for (int i = 0; i < std::max(5, rounds / 10); ++i) {
        double whole = 0;
        const double first = cliFirstFrame(path, &whole);
        if (first < 0) break;
        cliFirst.push_back(first);
        cliWhole.push_back(whole);
    }
    unlink(path);

    const double first = median(ours);
    const double speechFirst = median(speech);
    std::printf("recording, call to first frame:   median %.3f ms, worst %.3f ms (%zu rounds)\n", first,
                *std::max_element(ours.begin(), ours.end()), ours.size());
    std::printf("recording, whole decode (ours):   median %.3f ms\n", median(wholeDecode));
    std::printf("speech of one word, first frame:  median %.3f ms (%zu rounds)\n", speechFirst, speech.size());
    if (cliFirst.empty()) {
        std::printf("mpg123 command-line tool: not available\n");
        std::printf("RESULT first_frame_ms=%.3f speech_first_frame_ms=%.3f ours_vs_cli=nan\n", first, speechFirst);
        return 0;
    }
    std::printf("mpg123 tool, start to first byte: median %.3f ms; whole run %.3f ms\n", median(cliFirst),
                median(cliWhole));
    std::printf("RESULT first_frame_ms=%.3f speech_first_frame_ms=%.3f ours_vs_cli=%.4f\n", first, speechFirst,
                first / median(cliFirst));
    return 0;
}
