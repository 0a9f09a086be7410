#pragma once

#include <QJsonObject>
#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/Scheduler.h"
#include "core/WordImport.h"
#include "core/WordStore.h"

class QWidget;

namespace tessary {

class OwnWordsWorker;

// Imports a list of words from a CSV or TSV file into the remember list, all or nothing: the
// file is read and matched on the worker, then its words are added in one transaction. A file
// that cannot be used (not text, not UTF-8, too big, no usable line), or a store that refuses
// the list, gets an alert that says why and that nothing changed; otherwise an alert sums up
// what became of every line.
class ImportAction final : public QObject {
    Q_OBJECT
public:
    struct Services {
        QWidget* host;  // where the dialog and the alerts show
        OwnWordsWorker& worker;
        std::shared_ptr<WordStore> store;  // null when it could not be opened
        Scheduler& scheduler;
        std::function<std::string()> language;
    };

    // What the last import came to.
    struct Summary {
        std::size_t added = 0, matched = 0, own = 0, alreadyPresent = 0;
        std::vector<ImportRejection> rejected{};
        std::optional<std::string> problem{};  // the import changed nothing, for this reason
    };

    explicit ImportAction(Services services, QObject* parent = nullptr);

    void chooseFile();  // the file dialog, then the import
    void importFile(const std::filesystem::path& file);

    bool busy() const { return busy_; }
    const std::optional<Summary>& lastSummary() const { return last_; }
    // {"busy", "added", "matched", "own", "alreadyPresent", "rejected": [{"line", "word", "reason"}],
    //  "problem"}; the counts absent before the first import ends.
    QJsonObject importState() const;

    // The alert's text for a summary.
    static QString summaryText(const Summary& summary);

private:
    void store(ImportPlan plan, int retries);
    void confirm(ImportPlan plan, std::vector<bool> added);
    void finish(Summary summary);

    Services services_;
    bool busy_ = false;
    std::optional<Summary> last_;
    std::unique_ptr<OneShotTimer> retry_;
    std::function<void()> whenSettled_;  // the step waiting for the store's work elsewhere
    ObservationToken settled_;           // ends before the store goes
};

}  // namespace tessary
