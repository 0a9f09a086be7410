#include "platform/ui/Console.h"

#include <cstdio>

namespace tessary {

namespace {
// Bounded so a long session that is never drained cannot grow without limit.
constexpr qsizetype kKeep = 1000;
QStringList& pending() {
    static QStringList lines;
    return lines;
}
}  // namespace

void Console::print(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
    auto& lines = pending();
    lines << line;
    if (lines.size() > kKeep) lines.remove(0, lines.size() - kKeep);
}

QStringList Console::drain() {
    QStringList out;
    out.swap(pending());
    return out;
}

}  // namespace tessary
