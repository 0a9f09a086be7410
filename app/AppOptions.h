#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace tessary {

// What the command line asks for.
struct AppOptions {
    bool automation = false;
    QString dataDirectory;  // empty: the XDG data directory
    QString configFile;     // empty: the XDG config directory's services.json
    QUrl catalogue;         // empty: the configuration's catalogue
};

// Parses the arguments (argv[0] first). On --help or --version, or a bad argument, the text to
// print comes back in `message` with the exit status and no options.
struct ParsedOptions {
    std::optional<AppOptions> options;
    QString message;
    int exitStatus = 0;
};
ParsedOptions parseAppOptions(const QStringList& arguments);

}  // namespace tessary
