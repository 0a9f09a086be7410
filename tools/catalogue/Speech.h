#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/catalogue/Cmudict.h"

namespace tessary::catalogue {

// What espeak-ng says for one voice: each word's phonetic spelling in a learner's dictionary's
// style, "/…/" (ukPhonetic or usPhonetic, see Pronunciation.h; empty when there is none), and
// the IPA as espeak-ng gives it, "/…/". Recordings are the voices stage's (tools/catalogue/voices).
struct VoiceOutput {
    std::string voice;  // "en-gb-x-rp", "en-us"
    std::vector<std::string> phonetics;
    std::vector<std::string> espeak;
};

struct SpeechRequest {
    std::vector<std::string> words;
    // A voice whose name starts "en-us" gives American phonetics, any other British.
    std::vector<std::string> voices = {"en-gb-x-rp", "en-us"};
    // Where it has a word, the American phonetics come from it rather than from espeak-ng.
    const Cmudict* cmudict = nullptr;
};

// One worker process per voice (libespeak-ng keeps global state and is not thread safe), so
// two voices use two cores. `progress(done, total)` is called on the caller's thread as
// results arrive. Nullopt with `error` when a worker cannot start or fails.
std::optional<std::vector<VoiceOutput>> speakAll(const SpeechRequest& request,
                                                 const std::function<void(std::size_t, std::size_t)>& progress,
                                                 std::string& error);

}  // namespace tessary::catalogue
