/*
 * Resolves the data folder and preferences path from the options, then checks the folders behind
 * them, gathering problems as text instead of stopping at the first.
 */
#include "app/AppFolders.h"

#include <QDir>
#include <QFileInfo>

#include "platform/prefs/FileUserDefaults.h"
#include "platform/store/OpenWordStore.h"
#include "platform/fs/PrivateFolder.h"

namespace tessary {

AppFolders appFolders(const AppOptions& options) {
    AppFolders folders;
    // A relative folder is made absolute against the current directory, so a later change of
    // directory does not move it.
    folders.data = options.dataDirectory.isEmpty() ? QString::fromStdString(defaultDataDirectory().string())
                                                   : QDir(options.dataDirectory).absolutePath();
    // With a data folder of its own, a run keeps its preferences there too.
    folders.preferences =
        options.dataDirectory.isEmpty() ? FileUserDefaults::defaultPath() : FileUserDefaults::pathIn(folders.data);
    return folders;
}

QStringList folderProblems(const AppFolders& folders) {
    QStringList problems;
    const QString preferencesFolder = QFileInfo(folders.preferences).absolutePath();
    QStringList checked;
    for (const QString& folder : {folders.data, preferencesFolder}) {
        // Both paths can lead to one folder, which is then checked and reported once.
        if (checked.contains(folder)) continue;
        checked << folder;
        if (auto problem = ensurePrivateFolder(folder.toStdString())) problems << QString::fromStdString(*problem);
    }
    return problems;
}

}  // namespace tessary
