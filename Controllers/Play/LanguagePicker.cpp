// The meaning-language picker of the player screen.
#include <QLabel>

#include "AlertController.h"
#include "Languages.h"
#include "PlayViewController.h"
#include "PreferenceKeys.h"

namespace tessary {

void PlayViewController::handleLanguage() { showLanguagePicker(); }

void PlayViewController::showLanguagePicker() {
    auto* sheet = new AlertController("🙈", "Choose a language", AlertController::Style::actionSheet, this);
    sheet->addAction("Cancel", AlertController::ActionStyle::cancel);
    QPointer<PlayViewController> self(this);
    for (const auto& language : kMeaningLanguages) {
        const QString code = QString::fromUtf8(language.code.data(), qsizetype(language.code.size()));
        sheet->addAction(QString::fromUtf8(language.title.data(), qsizetype(language.title.size())),
                         AlertController::ActionStyle::normal, [self, code] {
                             if (self) self->chooseLanguage(code);
                         });
    }
    sheet->present();
}

void PlayViewController::chooseLanguage(const QString& code) {
    services_.defaults.setString(PrefKey::language, code.toStdString());
    services_.notifications.post(AppKey::didUpdateSetting);
}

}  // namespace tessary
