#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace tessary {

// The meaning-language sheet: one action a language, and Cancel. The chosen language's code
// goes to the callback; Cancel calls nothing.
class LanguagePicker final {
public:
    static void show(QWidget* host, std::function<void(const QString& code)> onChoice);
};

}  // namespace tessary
