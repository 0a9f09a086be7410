#pragma once

#include <functional>
#include <span>
#include <string>

#include "core/Scheduler.h"
#include "core/Word.h"
#include "core/WordExport.h"

namespace tessary {

// What the remember screen's own-words controls (find, import, export) need from the app.
struct OwnWordsServices {
    Scheduler& scheduler;
    // The catalogue as the player has it; empty until it has arrived. It only ever grows.
    std::function<std::span<const Word>()> catalogue;
    // Each saved word's due date for review, for the export's due column; empty: no dates.
    // Each export's due dates, read when the export starts; none leaves the column empty.
    std::function<DueDateOf()> dueDates = {};
    // One line for the app's log (a word that was not saved); nothing when empty.
    std::function<void(const std::string&)> log = {};
};

}  // namespace tessary
