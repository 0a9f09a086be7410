/*
 * Offers the meaning languages in an action sheet and passes the chosen one's code to the caller.
 * Cancel has no handler, so cancelling reports nothing.
 */
#include "Controllers/Play/LanguagePicker.h"

#include <QCoreApplication>

#include "platform/ui/AlertController.h"
#include "core/Languages.h"

namespace tessary {

void LanguagePicker::show(QWidget* host, std::function<void(const QString& code)> onChoice) {
    auto* sheet = new AlertController("🙈", QCoreApplication::translate("LanguagePicker", "Choose a language"),
                                      AlertController::Style::actionSheet, host);
    sheet->addAction(QCoreApplication::translate("Alerts", "Cancel"), AlertController::ActionStyle::cancel);
    for (const auto& language : kMeaningLanguages) {
        // Converted by explicit length, so the text needs no terminating null. The entry's handler
        // keeps its own copy of the code and the callback, since both locals are gone once show()
        // returns.
        const QString code = QString::fromUtf8(language.code.data(), qsizetype(language.code.size()));
        sheet->addAction(QString::fromUtf8(language.title.data(), qsizetype(language.title.size())),
                         AlertController::ActionStyle::normal, [onChoice, code] {
                             if (onChoice) onChoice(code);
                         });
    }
    sheet->present();
}

}  // namespace tessary
