/*
 * Chooses a word's spelling by trying the sources in a fixed order and taking the first that
 * yields text, with espeak-ng last.
 */
#include "tools/catalogue/Pronunciation.h"

#include "tools/catalogue/Phonetics.h"
#include "tools/catalogue/PronunciationExceptions.h"

namespace tessary::catalogue {

std::string ukPhonetic(std::string_view word, std::string_view espeakIpa) {
    if (const PronunciationException* exception = PronunciationExceptions::shipped().find(word);
        exception && !exception->uk.empty())
        return exception->uk;
    return espeakPhonetic(word, espeakIpa, Accent::British);
}

std::string usPhonetic(std::string_view word, const Cmudict* cmudict, std::string_view espeakIpa) {
    // An exception may cover one accent only; an empty us falls through to the next source.
    if (const PronunciationException* exception = PronunciationExceptions::shipped().find(word);
        exception && !exception->us.empty())
        return exception->us;
    if (cmudict) {
        if (const auto arpabet = cmudict->arpabet(word)) {
            // An entry that converts to nothing is treated like a missing one.
            if (std::string phonetic = arpabetPhonetic(word, *arpabet); !phonetic.empty()) return phonetic;
        }
    }
    return espeakPhonetic(word, espeakIpa, Accent::American);
}

}  // namespace tessary::catalogue
