#pragma once

#include <string>
#include <string_view>

#include "tools/catalogue/Cmudict.h"

namespace tessary::catalogue {

// The phonetic spellings the catalogue ships, "/…/" in a learner's dictionary's style, or
// empty when no source has the word.

// The reviewed exception when there is one (PronunciationExceptions::shipped()), else
// espeak-ng's RP phonemes (voice "en-gb-x-rp") as espeakPhonetic writes them.
std::string ukPhonetic(std::string_view word, std::string_view espeakIpa);

// The reviewed exception when there is one, else the first pronunciation the CMU
// Pronouncing Dictionary has (when `cmudict` is given), else espeak-ng's US phonemes (voice
// "en-us").
std::string usPhonetic(std::string_view word, const Cmudict* cmudict, std::string_view espeakIpa);

}  // namespace tessary::catalogue
