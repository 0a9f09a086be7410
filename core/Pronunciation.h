#pragma once

#include <string_view>

#include "core/AudioPlayable.h"
#include "core/Word.h"

namespace tessary {

// Pronounces a word in a voice ("UK" or "US"): its recording in that accent when it has one,
// handed over with the word's block rather than copied, else its name by speech synthesis.
void pronounce(AudioPlayable& audio, const Word& word, std::string_view voice);

}  // namespace tessary
