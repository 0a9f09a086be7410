#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tessary::catalogue {

// What espeak-ng says for one voice: the IPA of each word in "/…/" form (empty when it has none)
// and, when asked, an MP3 recording as base64 (made by lame, as small mono files).
struct VoiceOutput {
    std::string voice;  // "en-gb", "en-us"
    std::vector<std::string> phonetics;
    std::vector<std::string> recordings;
};

struct SpeechRequest {
    std::vector<std::string> words;
    std::vector<std::string> voices = {"en-gb", "en-us"};
    bool recordings = false;
    int rate = 150;  // words per minute, as the starter recordings
};

// One worker process per voice (libespeak-ng keeps global state and is not thread safe), so
// two voices use two cores. `progress(done, total)` is called on the caller's thread as
// results arrive. Nullopt with `error` when a worker cannot start or fails.
std::optional<std::vector<VoiceOutput>> speakAll(const SpeechRequest& request,
                                                 const std::function<void(std::size_t, std::size_t)>& progress,
                                                 std::string& error);

// Standard base64 with padding.
std::string encodeBase64(const std::string& bytes);

}  // namespace tessary::catalogue
