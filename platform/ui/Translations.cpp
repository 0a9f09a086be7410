#include "platform/ui/Translations.h"

#include <QCoreApplication>
#include <QTranslator>

#include <memory>

namespace tessary {

bool installTranslations(QCoreApplication& app, const QLocale& locale) {
    // Traditional Chinese readers would get the simplified texts from a plain match on "zh".
    if (locale.language() == QLocale::Chinese && locale.script() == QLocale::TraditionalChineseScript) return false;
    auto translator = std::make_unique<QTranslator>(&app);
    if (!translator->load(locale, QStringLiteral("tessary"), QStringLiteral("_"), QStringLiteral(":/i18n")))
        return false;
    app.installTranslator(translator.release());  // owned by the application
    return true;
}

}  // namespace tessary
