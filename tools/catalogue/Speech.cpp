/*
 * Forks a child for each voice, which runs espeak-ng over the words and writes one line per word
 * down a pipe. The parent polls the pipes, cuts what arrives into lines and appends them to that
 * voice's output, so a result is matched to its word by position alone. The children are reaped
 * after the reading ends, and a bad exit status or a wrong line count fails the whole run.
 */
#include "tools/catalogue/Speech.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <espeak-ng/speak_lib.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tools/catalogue/Pronunciation.h"

namespace tessary::catalogue {

namespace {

// espeak-ng hands each synthesis call's user data to the callback with its events.
// espeak-ng's IPA for the word, its phonemes separated by "_" so that the dictionary style
// can tell them apart ("aɪ_ə" from "aɪə").
std::string phonemesOf(const std::string& word) {
    std::string out;
    // espeak_TextToPhonemes converts one clause a call and moves this pointer on, setting it to
    // null at the end of the text. An entry with several clauses therefore takes several rounds,
    // joined below with a space.
    const void* text = word.c_str();
    while (text) {
        const char* phonemes = espeak_TextToPhonemes(&text, espeakCHARS_UTF8, espeakPHONEMES_IPA | ('_' << 8));
        if (!phonemes) break;
        // Copied at once because the returned buffer belongs to espeak-ng. Newlines and tabs
        // become spaces since both are delimiters in the worker's line format.
        std::string part(phonemes);
        for (char& c : part)
            if (c == '\n' || c == '\t') c = ' ';
        while (!part.empty() && part.back() == ' ') part.pop_back();
        while (!part.empty() && part.front() == ' ') part.erase(part.begin());
        if (part.empty()) continue;
        if (!out.empty()) out += ' ';
        out += part;
    }
    // No phonemes gives an empty string rather than "//", so callers can test for absence with
    // empty().
    return out.empty() ? std::string() : "/" + out + "/";
}

std::string withoutSeparators(std::string text) {
    std::erase(text, '_');
    return text;
}

// A pipe may take just part of a long text, so this goes on from the first unwritten byte. An
// interrupted call is retried; any other failure gives false.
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

// The worker: one line per word, "PHONETIC<TAB>IPA".
[[noreturn]] void worker(const SpeechRequest& request, const std::string& voice, int fd) {
    // Without the DONT_EXIT flag espeak-ng would end the process itself when its data is missing,
    // and the message below would not be printed.
    const int sampleRate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
    // By language ("en-gb-x-rp", "en-us"), as the app's synthesiser chooses its voices.
    espeak_VOICE wanted{};
    // The struct borrows this pointer, so voice must outlive the call that reads it.
    wanted.languages = voice.c_str();
    if (sampleRate <= 0 || espeak_SetVoiceByProperties(&wanted) != EE_OK) {
        std::fprintf(stderr, "tessary-catalogue: espeak-ng has no voice %s\n", voice.c_str());
        // _exit skips the atexit handlers and stdio buffers inherited from the parent, which are
        // the parent's to run and flush.
        _exit(3);
    }
    const bool american = voice.starts_with("en-us");
    int status = 0;
    for (const std::string& word : request.words) {
        const std::string ipa = phonemesOf(word);
        const std::string phonetic = american ? usPhonetic(word, request.cmudict, ipa) : ukPhonetic(word, ipa);
        // A word without phonemes still gets its line: the parent counts lines and pairs them with
        // words by order, so a skipped one would shift all that follow.
        std::string line = phonetic + "\t" + withoutSeparators(ipa);
        line += "\n";
        if (!writeAll(fd, line)) {
            status = 6;
            break;
        }
    }
    espeak_Terminate();
    ::close(fd);
    _exit(status);
}

// The parent's side of one child. fd is the read end of its pipe, -1 once closed; pending holds
// the bytes after the last newline, an unfinished line.
struct Worker {
    std::string voice;
    pid_t pid = -1;
    int fd = -1;
    std::string pending;
    VoiceOutput output;
};

}  // namespace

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
        // Empties the stdio buffers before they are duplicated by fork, so buffered text cannot
        // come out twice.
        std::fflush(nullptr);
        const pid_t pid = fork();
        if (pid < 0) {
            error = std::string("cannot start a speech worker: ") + std::strerror(errno);
            return std::nullopt;
        }
        if (pid == 0) {
            ::close(fds[0]);
            // The child inherits the read ends of the workers started before it. Holding them open
            // would keep those pipes alive after the parent had gone.
            for (const Worker& other : workers) ::close(other.fd);
            worker(request, voice, fds[1]);
        }
        ::close(fds[1]);
        // The parent's copy of the write end is closed by now, before the next fork can pass it
        // on. The child then holds the last one, and its exit shows up here as end of file.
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
        // Rebuilt each round from the pipes still open, so positions here and in workers differ
        // once one has closed; hence the search by fd below.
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
            // Any event leads to a read, not just POLLIN: a hangup must reach read() too, where it
            // shows as end of file.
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
            // Takes the complete lines and leaves the rest: with "/a/<TAB>/b/<NEWLINE>/c" pending,
            // one result is stored and "/c" waits for the next read.
            for (std::size_t end; (end = w.pending.find('\n', start)) != std::string::npos; start = end + 1) {
                const std::string_view line(w.pending.data() + start, end - start);
                const std::size_t tab = line.find('\t');
                // Copies out of pending, which has to happen before the erase below invalidates
                // the view.
                w.output.phonetics.emplace_back(line.substr(0, tab));
                w.output.espeak.emplace_back(tab == std::string_view::npos ? std::string_view() : line.substr(tab + 1));
                ++done;
            }
            w.pending.erase(0, start);
            if (progress) progress(done, total);
        }
    }
    bool ok = true;
    // Goes on after a failure so that the remaining children are reaped as well; error then names
    // the last voice that failed.
    for (Worker& w : workers) {
        int status = 0;
        while (waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
        }
        // The count matters even after a clean exit, because callers index phonetics and espeak by
        // the word's position.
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
