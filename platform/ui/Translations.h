#pragma once

#include <QLocale>

class QCoreApplication;

namespace tessary {

// Puts the app's texts in `locale`'s language where the app has a translation for it
// (Vietnamese, Japanese, Korean, Chinese); any other language, and an unset or C locale, keeps
// them in English as written. Call once, before the first screen is made. True when a
// translation was installed.
bool installTranslations(QCoreApplication& app, const QLocale& locale);

}  // namespace tessary
