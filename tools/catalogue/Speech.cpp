#include "tools/catalogue/Speech.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <espeak-ng/speak_lib.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/catalogue/Pronunciation.h"

extern char** environ;

namespace tessary::catalogue {

namespace {

// espeak-ng hands each synthesis call's user data to the callback with its events.
int collectSamples(short* wav, int count, espeak_EVENT* events) {
    auto* samples = events ? static_cast<std::vector<short>*>(events->user_data) : nullptr;
    if (wav && count > 0 && samples) samples->insert(samples->end(), wav, wav + count);
    return 0;
}

// espeak-ng's IPA for the word, its phonemes separated by "_" so that the dictionary style
// can tell them apart ("aɪ_ə" from "aɪə").
std::string phonemesOf(const std::string& word) {
    std::string out;
    const void* text = word.c_str();
    while (text) {
        const char* phonemes = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, espeakPHONEMES_IPA | ('_' << 8));
        if (!phonemes) break;
        std::string part(phonemes);
        for (char& c : part)
            if (c == '\n' || c == '\t') c = ' ';
        while (!part.empty() && part.back() == ' ') part.pop_back();
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        if (part.empty()) continue;
        if (!out.empty()) out += ' ';
        out += part;
    }
    return out.empty() ? std::string() : "/" + out + "/";
}

std::string withoutSeparators(std::string text) {
    std::erase(text, '_');
    return text;
}

bool runLame(const std::string& raw, const std::string& mp3, int sampleRate) {
    const std::string rate = std::to_string(sampleRate / 1000.0).substr(0, 5);
    const std::vector<std::string> args = {
        "lame", "--quiet", "-r",         "-s", rate, "--bitwidth", "16", "--signed", "--little-endian",
        "-m",   "m",       "--resample", "16", "-b", "24",         raw,  mp3};
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0) return false;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string recordingOf(const std::string& word, int sampleRate, const std::string& folder) {
    std::vector<short> samples;
    const espeak_ERROR result =
        espeak_Synth(word.c_str(), word.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &samples);
    if (result != EE_OK || samples.empty()) return {};
    const std::string raw = folder + "/say.raw", mp3 = folder + "/say.mp3";
    {
        std::ofstream out(raw, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(samples.data()),
                  static_cast<std::streamsize>(samples.size() * sizeof(short)));
        if (!out) return {};
    }
    if (!runLame(raw, mp3, sampleRate)) return {};
    std::ifstream in(mp3, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return encodeBase64(bytes.str());
}

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The worker: one line per word, "PHONETIC<TAB>IPA<TAB>BASE64".
[[noreturn]] void worker(const SpeechRequest& request, const std::string& voice, int fd) {
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    // By language ("en-gb-x-rp", "en-us"), as the app's synthesiser chooses its voices.
    espeak_VOICE wanted{};
    wanted.languages = voice.c_str();
    if (sampleRate <= 0 || espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        std::fprintf(stderr, "tessary-catalogue: espeak-ng has no voice %s\n", voice.c_str());
        _exit(3);
    }
    espeak_SetParameter(espeakRATE, request.rate, 0);
    espeak_SetSynthCallback(collectSamples);
    std::string folder;
    if (request.recordings) {
        char pattern[] = "/tmp/tessary-catalogue-XXXXXX";
        if (!mkdtemp(pattern)) _exit(4);
        folder = pattern;
    }
    const bool american = voice.starts_with("en-us");
    int status = 0;
    for (const std::string& word : request.words) {
        const std::string ipa = phonemesOf(word);
        const std::string phonetic = american ? usPhonetic(word, request.cmudict, ipa) : ukPhonetic(word, ipa);
        std::string line = phonetic + "\t" + withoutSeparators(ipa) + "\t";
        if (request.recordings) {
            const std::string recording = recordingOf(word, sampleRate, folder);
            if (recording.empty()) {
                std::fprintf(stderr, "tessary-catalogue: no %s recording for \"%s\" (is lame installed?)\n",
                             voice.c_str(), word.c_str());
                status = 5;
                break;
            }
            line += recording;
        }
        line += "\n";
        if (!writeAll(fd, line)) {
            status = 6;
            break;
        }
    }
    if (!folder.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    espeak_Terminate();
    ::close(fd);
    _exit(status);
}

struct Worker {
    std::string voice;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
    VoiceOutput output;
};

}  // namespace

std::string encodeBase64(const std::string& bytes) {
    constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    out.reserve((bytes.size() + 2) / 3 * 4);
    std::size_t i = 0;
    for (; i + 2 < bytes.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                           (static_cast<unsigned char>(bytes[i + 1]) << 8) | static_cast<unsigned char>(bytes[i + 2]);
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += alphabet[(v >> 6) & 63];
        out += alphabet[v & 63];
    }
    if (i < bytes.size()) {
        unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
        if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
        out += alphabet[(v >> 18) & 63];
        out += alphabet[(v >> 12) & 63];
        out += i + 1 < bytes.size() ? alphabet[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::vector<VoiceOutput>> speakAll(const SpeechRequest& request,
                                                 const std::function<void(std::size_t, std::size_t)>& progress,
                                                 std::string& error) {
    std::vector<Worker> workers;
    for (const std::string& voice : request.voices) {
        int fds[2];
        if (pipe(fds) != 0) {
            error = std::string("cannot start a speech worker: ") + std::strerror(errno);
            return std::nullopt;
        }
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            error = std::string("cannot start a speech worker: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (pid == 0) {
            ::close(fds[0]);
            for (const Worker& other : workers) ::close(other.fd);
            worker(request, voice, fds[1]);
        }
        ::close(fds[1]);
        Worker w;
        w.voice = voice;
        w.pid = pid;
        w.fd = fds[0];
        w.output.voice = voice;
        workers.push_back(std::move(w));
    }

    const std::size_t total = request.words.size() * workers.size();
    std::size_t done = 0;
    std::size_t open = workers.size();
    char buffer[65536];
    while (open > 0) {
        std::vector<pollfd> polls;
        for (const Worker& w : workers)
            if (w.fd >= 0) polls.push_back({w.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0) {
            if (errno == EINTR) continue;
            break;
        }
        for (Worker& w : workers) {
            if (w.fd < 0) continue;
            const auto it = std::find_if(polls.begin(), polls.end(), [&](const pollfd& p) { return p.fd == w.fd; });
            if (it == polls.end() || !it->revents) continue;
            const ssize_t n = ::read(w.fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(w.fd);
                w.fd = -1;
                --open;
                continue;
            }
            w.pending.append(buffer, static_cast<std::size_t>(n));
            std::size_t start = 0;
            for (std::size_t end; (end = w.pending.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string_view line(w.pending.data() + start, end - start);
                const std::size_t tab = line.find('\t');
                const std::size_t second = tab == std::string_view::npos ? tab : line.find('\t', tab + 1);
                const auto field = [&](std::size_t from, std::size_t to) {
                    return from == std::string_view::npos ? std::string_view() : line.substr(from + 1, to - from - 1);
                };
                w.output.phonetics.emplace_back(line.substr(0, tab));
                w.output.espeak.emplace_back(field(tab, second));
                w.output.recordings.emplace_back(field(second, line.size()));
                ++done;
            }
            w.pending.erase(0, start);
            if (progress) progress(done, total);
        }
    }
    bool ok = true;
    for (Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || w.output.phonetics.size() != request.words.size()) {
            error = "the espeak-ng worker for " + w.voice + " failed";
            ok = false;
        }
    }
    if (!ok) return std::nullopt;
    std::vector<VoiceOutput> outputs;
    for (Worker& w : workers) outputs.push_back(std::move(w.output));
    return outputs;
}

}  // namespace tessary::catalogue
