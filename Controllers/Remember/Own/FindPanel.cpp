/*
 * Puts a search field above a result list and passes the picked word to a callback. A change of
 * text goes to the worker through search(), whose answer fills the model, and the model's reset
 * then enables or disables the add button. The button, Enter and activating a row end in
 * addCurrent(), which reads the list's current row. Keys typed in the field or the list pass
 * through eventFilter() first.
 */
#include "Controllers/Remember/Own/FindPanel.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "Controllers/Remember/Own/FindResultsModel.h"
#include "Controllers/Remember/Own/OwnWordsWorker.h"
#include "Controllers/Remember/Views/WordTableViewCell.h"
#include "Utilities/Extentions/HexColor.h"
#include "platform/ui/AppFonts.h"

namespace tessary {

namespace {

// The remember list's row look, with the current result marked.
class ResultDelegate final : public QStyledItemDelegate {
public:
    explicit ResultDelegate(QObject* parent) : QStyledItemDelegate(parent), cell_(this) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // The fill lies under the cell, so it must come first or it would cover the text.
        if (option.state & QStyle::State_Selected) painter->fillRect(option.rect, colorFromHex(u"4A90E2"));
        cell_.paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return cell_.sizeHint(option, index);
    }

private:
    WordTableViewCell cell_;
};

}  // namespace

FindPanel::FindPanel(OwnWordsWorker& worker, std::function<std::string()> language, std::function<void(Word)> add,
                     QWidget* parent)
    : QWidget(parent), worker_(worker), language_(std::move(language)), add_(std::move(add)) {
    setObjectName("findPanel");
    // A plain child widget leaves its background unpainted, so without this the widgets beneath
    // would show through when the panel is raised over them.
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromHex(u"1F2124"));
    p.setColor(QPalette::Base, colorFromHex(u"1F2124"));
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);

    field_ = new QLineEdit(this);
    field_->setObjectName("findField");
    field_->setPlaceholderText(tr("Find a word or a meaning"));
    field_->setClearButtonEnabled(true);
    field_->setAccessibleName(tr("Find"));
    field_->installEventFilter(this);
    addButton_ = new QPushButton(tr("Add"), this);
    addButton_->setObjectName("findAddButton");
    addButton_->setEnabled(false);
    count_ = new QLabel(this);
    count_->setObjectName("findCount");
    count_->setFont(appFont("OpenSans-Regular", 12));

    model_ = new FindResultsModel(this);
    results_ = new QListView(this);
    results_->setObjectName("findResults");
    results_->setAccessibleName(tr("Found words"));
    results_->setModel(model_);
    results_->setItemDelegate(new ResultDelegate(results_));
    results_->setUniformItemSizes(true);  // a long list costs what is in sight
    results_->setSelectionMode(QAbstractItemView::SingleSelection);
    results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    results_->setFrameShape(QFrame::NoFrame);
    results_->installEventFilter(this);

    auto* top = new QHBoxLayout;
    top->addWidget(field_, 1);
    top->addWidget(addButton_);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(10, 6, 10, 0);
    column->addLayout(top);
    column->addWidget(count_);
    column->addWidget(results_, 1);

    connect(field_, &QLineEdit::textChanged, this, &FindPanel::search);
    connect(addButton_, &QPushButton::clicked, this, &FindPanel::addCurrent);
    // Activation by mouse lands here. Enter is taken by eventFilter() before the list sees it, so
    // one press does not add the word twice.
    connect(results_, &QListView::activated, this, [this](const QModelIndex& index) {
        results_->setCurrentIndex(index);
        addCurrent();
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { addButton_->setEnabled(model_->rowCount() > 0); });
    hide();
}

void FindPanel::open() {
    // Results kept from an earlier opening are shown again in today's meaning language.
    if (!field_->text().isEmpty()) search(field_->text());
    show();
    raise();
    field_->setFocus(Qt::ShortcutFocusReason);
    field_->selectAll();
}

void FindPanel::close() {
    hide();
    emit closed();
}

void FindPanel::search(const QString& text) {
    const std::string query = text.toStdString();
    // Trimming only decides whether there is anything to find; the query itself is sent as typed.
    if (text.trimmed().isEmpty()) {
        // Nothing to look for: the answer of any search still under way is dropped too.
        worker_.search({}, 0, [](OwnWordsWorker::Found) {});
        searching_ = false;
        total_ = 0;
        model_->clear();
        count_->clear();
        return;
    }
    searching_ = true;
    // The total can exceed the rows listed: with 1200 matches the search is asked for at most 500
    // rows, while the count reads "1200 words".
    worker_.search(query, kMaxResults, [this](OwnWordsWorker::Found found) {
        searching_ = false;
        total_ = found.total;
        // The language is asked for when the answer arrives, so a change made during the search is
        // taken up.
        model_->setResults(std::move(found.words), std::move(found.indexes), language_ ? language_() : "US");
        // A model reset clears the view's current row, so the first result is made current for
        // Enter and the add button to act on.
        if (model_->rowCount() > 0) results_->setCurrentIndex(model_->index(0));
        count_->setText(total_ == 0 ? tr("No word found") : total_ == 1 ? tr("1 word") : tr("%1 words").arg(total_));
    });
}

// With no current row it falls back to row 0. Nothing happens if the model gives no word for the
// row or no callback was set.
void FindPanel::addCurrent() {
    const QModelIndex current = results_->currentIndex();
    const auto word = model_->wordAt(current.isValid() ? current.row() : 0);
    if (word && add_) add_(*word);
}

bool FindPanel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return QWidget::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The field and the list share Escape and Enter, and returning true keeps either key from also
    // reaching the widget itself.
    if (key->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        addCurrent();
        return true;
    }
    if (watched == field_ && key->key() == Qt::Key_Down && model_->rowCount() > 0) {
        results_->setFocus(Qt::TabFocusReason);
        // Down steps past the result already marked: with three results and row 0 current it picks
        // row 1, and at row 2 it stays there. Without a current row, row() is -1 and the pick is
        // row 0.
        const int next = std::min(model_->rowCount() - 1, results_->currentIndex().row() + 1);
        results_->setCurrentIndex(model_->index(std::max(0, next)));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Escape arrives here when another child, such as the add button, has the focus and passes the key
// up.
void FindPanel::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) return close();
    QWidget::keyPressEvent(event);
}

QJsonObject FindPanel::findState() const {
    QJsonArray rows;
    for (int row = 0; row < std::min(model_->rowCount(), 20); ++row)
        rows.append(QJsonObject{{"name", model_->nameAt(row)}, {"meaning", model_->meaningAt(row)}});
    // isVisible() is also false while an ancestor of the panel is hidden.
    return QJsonObject{{"open", isVisible()},
                       {"query", field_->text()},
                       {"searching", searching_},
                       {"total", qint64(total_)},
                       {"results", rows},
                       {"current", results_->currentIndex().isValid() ? results_->currentIndex().row() : -1}};
}

}  // namespace tessary
