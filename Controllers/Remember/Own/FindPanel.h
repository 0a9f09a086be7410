#pragma once

#include <QJsonObject>
#include <QWidget>

#include <functional>
#include <string>

#include "core/Word.h"

class QLabel;
class QLineEdit;
class QListView;
class QPushButton;

namespace tessary {

class FindResultsModel;
class OwnWordsWorker;

// Finds any word of the catalogue as the learner types, by its spelling or a meaning in any
// of the five languages, and adds the one picked to the remember list. The search runs on the
// worker, so typing never waits for it; each answer replaces the last. Enter in the field, or
// on a result, adds the current result; Down moves into the results; Escape closes the panel.
class FindPanel final : public QWidget {
    Q_OBJECT
public:
    // Results listed at most; the count says how many matched in all.
    static constexpr std::size_t kMaxResults = 500;

    FindPanel(OwnWordsWorker& worker, std::function<std::string()> language, std::function<void(Word)> add,
              QWidget* parent = nullptr);

    void open();   // shows the panel with the focus in its field
    void close();  // hides it; the field keeps its text

    QLineEdit* findField() const { return field_; }
    QListView* findResults() const { return results_; }
    QPushButton* findAddButton() const { return addButton_; }
    QLabel* findCount() const { return count_; }
    FindResultsModel* model() const { return model_; }
    bool searching() const { return searching_; }

    // {"open", "query", "searching", "total", "results": [{"name", "meaning"}] (the first 20),
    //  "current": the current result's row or -1}
    QJsonObject findState() const;

signals:
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void search(const QString& text);
    void addCurrent();

    OwnWordsWorker& worker_;
    std::function<std::string()> language_;
    std::function<void(Word)> add_;
    QLineEdit* field_;
    QLabel* count_;
    QListView* results_;
    QPushButton* addButton_;
    FindResultsModel* model_;
    std::size_t total_ = 0;
    bool searching_ = false;
};

}  // namespace tessary
