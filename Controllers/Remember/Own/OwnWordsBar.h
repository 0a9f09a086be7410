#pragma once

#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>

#include "Controllers/Remember/Own/OwnWordsServices.h"
#include "core/WordStore.h"

class QBoxLayout;
class QPushButton;

namespace tessary {

class ExportAction;
class FindPanel;
class ImportAction;
class OwnWordsWorker;
class SaveQueue;

// The remember screen's row of own-words controls: "Find" (Ctrl+F) opens the catalogue search
// over the list, "Import" (Ctrl+I) and "Export" (Ctrl+E) move the list from and to a file. The
// find panel is placed by the screen over its list.
class OwnWordsBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 40;

    OwnWordsBar(OwnWordsServices services, std::shared_ptr<WordStore> store, std::function<std::string()> language,
                QWidget* screen);
    ~OwnWordsBar() override;

    QPushButton* findButton() const { return findButton_; }
    QPushButton* importButton() const { return importButton_; }
    QPushButton* exportButton() const { return exportButton_; }
    FindPanel* findPanel() const { return findPanel_; }
    ImportAction* importAction() const { return import_; }
    ExportAction* exportAction() const { return export_; }

    void toggleFind();
    // The bar's row, and where controls of the list itself go in it (after "Find").
    QBoxLayout* row() const { return row_; }
    static constexpr int kListControlsIndex = 1;

    // {"find": {...}, "import": {...}, "export": {...}}
    QJsonObject ownWordsState() const;

private:
    OwnWordsServices services_;
    std::unique_ptr<SaveQueue> saves_;
    OwnWordsWorker* worker_;
    QPushButton* findButton_;
    QPushButton* importButton_;
    QPushButton* exportButton_;
    QBoxLayout* row_;
    FindPanel* findPanel_;
    ImportAction* import_;
    ExportAction* export_;
};

}  // namespace tessary
