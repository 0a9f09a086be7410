#pragma once

#include <QJsonObject>
#include <QObject>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Scheduler.h"
#include "core/WordExport.h"
#include "core/WordStore.h"

class QWidget;

namespace tessary {

class OwnWordsWorker;

// Exports the remember list to a CSV file that Anki imports (see WordExport), at a path the
// learner picks. The rows are read from the store a slice per turn of the loop, so a long list
// never holds up the window for more than a turn's budget, and the file is written on the worker, atomically, never
// through a link: a failed export leaves whatever was at the path as it was.
class ExportAction final : public QObject {
    Q_OBJECT
public:
    // Rows are read for at most this long a turn, half a frame, and at least one.
    static constexpr std::chrono::milliseconds kTurnBudget{8};

    struct Services {
        QWidget* host;
        OwnWordsWorker& worker;
        std::shared_ptr<WordStore> store;  // null when it could not be opened
        Scheduler& scheduler;
        std::function<std::string()> language;
        std::function<DueDateOf()> dueDates;  // empty: the due column stays empty
    };

    explicit ExportAction(Services services, QObject* parent = nullptr);

    void chooseFile();  // the file dialog, then the export
    void exportTo(const std::filesystem::path& file);

    bool busy() const { return busy_; }
    // {"busy", "rows": words written, "path", "problem"}; the last three once an export has ended.
    QJsonObject exportState() const;

private:
    void readSlice();
    void finish(std::optional<std::string> problem);

    Services services_;
    bool busy_ = false;
    std::optional<WordExport> format_;
    std::filesystem::path file_;
    std::string text_;
    std::size_t next_ = 0;
    std::size_t rows_ = 0;
    std::optional<QJsonObject> last_;
    std::unique_ptr<OneShotTimer> turn_;
};

}  // namespace tessary
