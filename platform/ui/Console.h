#pragma once

#include <QString>
#include <QStringList>

namespace tessary {

// The app's console: informational callbacks print one line each. Lines go to standard error
// and are kept until drained, so the automation mode can report them.
class Console {
public:
    static void print(const QString& line);
    // The lines printed since the last drain.
    static QStringList drain();
};

}  // namespace tessary
