/*
 * Translates a reason by using its English text as the lookup key in the "Problems" context. A
 * reason with a variable part is no fixed key, so it is first compared with the shapes; on a match
 * the shape is translated and the part cut from the reason goes back in at %1. Anything else is
 * looked up whole, and Qt returns the source text when it has no translation for it. kReasons
 * takes no part in the lookup.
 */
#include "platform/ui/ProblemText.h"

#include <QCoreApplication>

#include <optional>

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
    QT_TRANSLATE_NOOP("Problems", "Another word is being saved."),
    QT_TRANSLATE_NOOP("Problems", "no word"),
    QT_TRANSLATE_NOOP("Problems", "the word holds a line break"),
    QT_TRANSLATE_NOOP("Problems", "not in the catalogue, and no meaning given"),
};

// The reasons that name a file, a line or a size: the English text with %1 where that goes.
constexpr const char* kShapes[] = {
    QT_TRANSLATE_NOOP("Problems", "The file is not UTF-8 text (line %1)."),
    QT_TRANSLATE_NOOP("Problems", "A quote opened on line %1 is never closed."),
    QT_TRANSLATE_NOOP("Problems", "The file %1 beside the word list is not a regular file."),
    QT_TRANSLATE_NOOP("Problems", "The file %1 beside the word list cannot be read."),
    QT_TRANSLATE_NOOP("Problems", "The file %1 beside the word list belongs to another database."),
    QT_TRANSLATE_NOOP("Problems", "the word is longer than %1 bytes"),
    QT_TRANSLATE_NOOP("Problems", "a text is longer than %1 bytes"),
    QT_TRANSLATE_NOOP("Problems", "repeats line %1"),
};

// `reason` read against a shape: what stands where the shape has %1, if it is of that shape.
std::optional<QString> filling(const QString& reason, const QString& shape) {
    // The position is used unchecked, so every entry in kShapes must hold a %1. For "repeats line
    // %1" the part before is "repeats line " and the part after is empty.
    const qsizetype at = shape.indexOf(QStringLiteral("%1"));
    const QString before = shape.left(at);
    const QString after = shape.mid(at + 2);
    // The reason must be longer than both fixed parts together: they then cannot overlap in a
    // short text, and the filling is never empty.
    if (reason.size() <= before.size() + after.size() || !reason.startsWith(before) || !reason.endsWith(after))
        return std::nullopt;
    return reason.mid(before.size(), reason.size() - before.size() - after.size());
}

}  // namespace

QString problemText(const std::string& reason) {
    const QString text = QString::fromStdString(reason);
    // The first shape that fits wins. Matching is done on the English shape, while the filling
    // goes into its translation, where %1 may stand elsewhere in the sentence.
    for (const char* shape : kShapes)
        if (const auto filled = filling(text, QString::fromLatin1(shape)))
            return QCoreApplication::translate("Problems", shape).arg(*filled);
    return QCoreApplication::translate("Problems", reason.c_str());
}

}  // namespace tessary
