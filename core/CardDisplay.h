#pragma once

#include <optional>
#include <string>

#include "core/Word.h"

namespace tessary {

// The parts of a card that can be masked, and the flag of the engine that masks each.
enum class CardPart { name, phonetic, meaning };
// The two controls whose tap replays the pronunciation.
enum class TapSource { wordLabel, speakButton };

// What the player engine asks of the card view. A null word empties the element (the
// part-of-speech tag is hidden instead).
class CardDisplay {
public:
    virtual ~CardDisplay() = default;
    virtual void showName(const Word* word) = 0;
    virtual void showType(const Word* word) = 0;
    virtual void showPhonetic(const Word* word) = 0;
    virtual void showExample(const Word* word) = 0;
    virtual void showMeaning(const std::optional<std::string>& text) = 0;
    virtual void showLanguage(const std::string& title) = 0;
    virtual void cover(CardPart part) = 0;    // at once, no animation
    virtual void uncover(CardPart part) = 0;  // 0.3 s ease-in fade
    virtual void pop(TapSource source) = 0;
    virtual void showAddedAlert() = 0;  // the word is in the remember list
    // The word could not be stored; `reason` is one line saying why.
    virtual void showNotSavedAlert(const std::string& reason) = 0;
};

}  // namespace tessary
