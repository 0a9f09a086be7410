#include "Controllers/Remember/Views/WordListModel.h"

#include "Utilities/Extentions/LabelText.h"

namespace tessary {

WordListModel::WordListModel(QObject* parent) : QAbstractListModel(parent), mirror_(makeMirror(nullptr)) {}

RowMirror<WordRow> WordListModel::makeMirror(const WordList* list) const {
    return RowMirror<WordRow>(list, [this](const WordList& words, std::size_t index) {
        // Only the fields a row shows, each only as far as a row can show it.
        const Word::Field fields[] = {Word::Field::name, Word::Field::type, Word::meaningField(language_)};
        const Word word = words.headAt(index, fields, kLabelTextBytes);
        return WordTableViewCell::configure(&word, language_);
    });
}

void WordListModel::setList(const WordList* list) {
    beginResetModel();
    mirror_ = makeMirror(list);
    mirror_.reload();
    endResetModel();
}

void WordListModel::setLanguage(std::string language) {
    language_ = std::move(language);
    mirror_.forgetRows();
    // An empty list has no last row: index(-1) would be an invalid index.
    if (rowCount() > 0) emit dataChanged(index(0), index(rowCount() - 1));
}

void WordListModel::reload() {
    beginResetModel();
    mirror_.reload();
    endResetModel();
}

WordListModel::Applied WordListModel::apply(const StoreChange& change) {
    if (!mirror_.hasList()) return Applied::nothing;
    const RowPlan plan = planRows(change, mirror_.count(), mirror_.liveCount());
    switch (plan.kind) {
        case RowPlan::Kind::none:
            return Applied::nothing;
        case RowPlan::Kind::reload:
            reload();
            return Applied::reset;
        case RowPlan::Kind::batch:
            break;
    }
    const auto deletions = RowBatch::runs(plan.batch.deletions);
    const auto insertions = RowBatch::runs(plan.batch.insertions);
    // Scattered changes by the thousand (another process rewrote the store) are shown at once.
    if (deletions.size() + insertions.size() > kMaxRuns) {
        reload();
        return Applied::reset;
    }
    // Deletions from the bottom up, so the positions of the runs still to go hold; insertions
    // from the top down, each at its place in the list as it ends up.
    for (auto run = deletions.rbegin(); run != deletions.rend(); ++run) {
        // Both ends of a run are inclusive. With runs 2-3 and 7-7, row 7 goes first; had 2-3 gone
        // first, that row would by now stand at 5.
        beginRemoveRows({}, static_cast<int>(run->first), static_cast<int>(run->second));
        mirror_.removeRows(run->first, run->second);
        endRemoveRows();
    }
    for (const auto& [first, last] : insertions) {
        beginInsertRows({}, static_cast<int>(first), static_cast<int>(last));
        mirror_.insertRows(first, last);
        endInsertRows();
    }
    return Applied::rows;
}

std::optional<Word> WordListModel::wordAt(int row) const {
    if (row < 0) return std::nullopt;
    if (const WordRow* shown = mirror_.row(static_cast<std::size_t>(row))) return shown->word;
    return std::nullopt;
}

WordRow WordListModel::peekRow(int row) const {
    if (row < 0) return {};
    // A row the mirror can't give becomes an empty WordRow, so callers need no check.
    return mirror_.peek(static_cast<std::size_t>(row)).value_or(WordRow{});
}

int WordListModel::rowCount(const QModelIndex& parent) const {
    // A flat list has rows only under the invalid root index; no row has children.
    return parent.isValid() ? 0 : static_cast<int>(mirror_.count());
}

QVariant WordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    if (role != Qt::DisplayRole && role != WordTableViewCell::MeaningRole) return {};
    const WordRow* row = mirror_.row(static_cast<std::size_t>(index.row()));
    if (!row) return {};  // not readable now (a write whose report has not come)
    return role == Qt::DisplayRole ? row->name : row->meaning;
}

}  // namespace tessary
