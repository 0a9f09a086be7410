/*
 * Looks up the English text of a save failure as a translation key in the "SaveReason" context. An
 * unmarked reason takes the same path and falls back on Qt's rule of returning the source text.
 */
#include "platform/ui/SaveReasonText.h"

#include <QCoreApplication>

namespace tessary {

namespace {

// Every reason the store and the player give, so that the translation files know them.
[[maybe_unused]] constexpr const char* kReasons[] = {
    QT_TRANSLATE_NOOP("SaveReason", "The disk could not be written."),
    QT_TRANSLATE_NOOP("SaveReason", "The disk is full."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list could not be written."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list file belongs to another program."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list file cannot be opened."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list file is a symbolic link."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list file is damaged."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list is not available."),
    QT_TRANSLATE_NOOP("SaveReason", "The word list is read-only."),
};

}  // namespace

QString saveReasonText(const std::string& reason) {
    // The key must equal the marked string to the letter: "The disk is full" without its full stop
    // is another key.
    return QCoreApplication::translate("SaveReason", reason.c_str());
}

}  // namespace tessary
