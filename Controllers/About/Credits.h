#pragma once

#include <QString>
#include <vector>

namespace tessary {

// One line of the credits: what is used, where it comes from and under which licence, and
// the attribution the licence asks for when it asks for one. `what` is the English text the
// translations are keyed by (context "Credits"); the attributions and licences stay as their
// owners wrote them.
struct Credit {
    QString what;
    QString licence;
    QString attribution;
};

// The sources of the shipped catalogue, as resources/catalogue/SOURCES.md names them.
const std::vector<Credit>& catalogueCredits();
// The libraries and fonts the app runs on.
const std::vector<Credit>& libraryCredits();

}  // namespace tessary
