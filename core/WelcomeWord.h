#pragma once

#include "core/Word.h"

namespace tessary {

// The built-in first card of every launch, "Hello", with its two sample recordings.
Word welcomeWord();

}  // namespace tessary
