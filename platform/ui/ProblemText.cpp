#include "platform/ui/ProblemText.h"

#include <QCoreApplication>

namespace tessary {

namespace {

// Every fixed reason the store, the player and the import give, so that the translation files
// know them.
[[maybe_unused]] constexpr const char* kReasons[] = {
    QT_TRANSLATE_NOOP("Problems", "The disk could not be written."),
    QT_TRANSLATE_NOOP("Problems", "The disk is full."),
    QT_TRANSLATE_NOOP("Problems", "The word list could not be written."),
    QT_TRANSLATE_NOOP("Problems", "The word list file belongs to another program."),
    QT_TRANSLATE_NOOP("Problems", "The word list file cannot be opened."),
    QT_TRANSLATE_NOOP("Problems", "The word list file is a symbolic link."),
    QT_TRANSLATE_NOOP("Problems", "The word list file is damaged."),
    QT_TRANSLATE_NOOP("Problems", "The word list is not available."),
    QT_TRANSLATE_NOOP("Problems", "The word list is read-only."),
    QT_TRANSLATE_NOOP("Problems", "That is not a file."),
    QT_TRANSLATE_NOOP("Problems", "The catalogue has not arrived yet; try again in a moment."),
    QT_TRANSLATE_NOOP("Problems", "The file cannot be read."),
    QT_TRANSLATE_NOOP("Problems", "The file does not exist."),
    QT_TRANSLATE_NOOP("Problems", "The file has no usable line."),
    QT_TRANSLATE_NOOP("Problems", "The file has no words."),
    QT_TRANSLATE_NOOP("Problems", "The file is UTF-16 text; save it as UTF-8."),
    QT_TRANSLATE_NOOP("Problems", "The file is not text."),
};

}  // namespace

QString problemText(const std::string& reason) {
    return QCoreApplication::translate("Problems", reason.c_str());
}

}  // namespace tessary
