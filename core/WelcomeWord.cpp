/*
 * Builds the welcome record by position, in the order of Word::Field, passing both included
 * recordings as strings for the word to copy.
 */
#include "core/WelcomeWord.h"

namespace tessary {

namespace {
#include "core/WelcomeRecordings.inc"
}

Word welcomeWord() {
    return Word("0", "Hello", "Hello, welcome to Lexivale. Swipe right to left to let's start.", "v", "Xin chào",
                "used when meeting or greeting someone", "여보세요", "こんにちは", "你好", "/heˈləʊ/", "/heˈloʊ/",
                std::string(kWelcomeRecordingUK), std::string(kWelcomeRecordingUS));
}

}  // namespace tessary
