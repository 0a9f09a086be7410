#pragma once

#include <QString>
#include <QStringList>

#include "app/AppOptions.h"

namespace tessary {

// Where a run keeps its files.
struct AppFolders {
    QString data;         // word store, catalogue copy, messaging token, analytics log
    QString preferences;  // the preferences file
};
// The folders the options ask for: --data-dir holds everything, preferences included;
// otherwise the XDG data and config folders.
AppFolders appFolders(const AppOptions& options);

// Creates missing folders (private to the user) and checks that each folder our files are
// written in belongs to the user and cannot be written by other users. One line per problem;
// empty when all is well.
QStringList folderProblems(const AppFolders& folders);

}  // namespace tessary
