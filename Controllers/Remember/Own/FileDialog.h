#pragma once

#include <QString>

#include <filesystem>
#include <functional>

class QWidget;

namespace tessary {

// Asks for a file in Qt's own file dialog, window-modal over `host`, without waiting for the
// answer: `chosen` runs with the path once the learner accepts, and nothing runs on cancel.
enum class FileDialogMode { open, save };
void askForFile(QWidget* host, FileDialogMode mode, const QString& title, const QString& suggested,
                std::function<void(std::filesystem::path)> chosen);

}  // namespace tessary
