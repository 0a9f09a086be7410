#pragma once

#include <QString>
#include <string>

namespace tessary {

// Why a word was not saved, as the store and the player put it, in the learner's language.
// A reason the app does not know comes back as it is.
QString saveReasonText(const std::string& reason);

}  // namespace tessary
