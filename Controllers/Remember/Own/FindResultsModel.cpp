/*
 * Serves search hits to a list view as positions into a shared word vector, so a word is copied
 * only when a row is asked for. setResults swaps the vector, the positions and the language inside
 * one model reset; the view's reads through data() then go to nameAt or meaningAt, which both lean
 * on wordAt for the bounds checks.
 */
#include "Controllers/Remember/Own/FindResultsModel.h"

#include "Controllers/Remember/Views/WordTableViewCell.h"

namespace tessary {

FindResultsModel::FindResultsModel(QObject* parent) : QAbstractListModel(parent) {}

void FindResultsModel::setResults(std::shared_ptr<const std::vector<Word>> words, std::vector<std::size_t> indexes,
                                  std::string language) {
    beginResetModel();
    words_ = std::move(words);
    indexes_ = std::move(indexes);
    language_ = std::move(language);
    endResetModel();
}

void FindResultsModel::clear() {
    // The language is passed by value, so a copy of it comes back into language_ and outlives the
    // clearing.
    setResults(nullptr, {}, language_);
}

std::optional<Word> FindResultsModel::wordAt(int row) const {
    // With three positions, rows 0 to 2 pass; a negative row or row 3 gives no word.
    if (!words_ || row < 0 || static_cast<std::size_t>(row) >= indexes_.size()) return std::nullopt;
    const std::size_t index = indexes_[static_cast<std::size_t>(row)];
    if (index >= words_->size()) return std::nullopt;
    return (*words_)[index];
}

QString FindResultsModel::nameAt(int row) const {
    const auto word = wordAt(row);
    return word ? WordTableViewCell::configure(&*word, language_).name : QString();
}

QString FindResultsModel::meaningAt(int row) const {
    const auto word = wordAt(row);
    return word ? WordTableViewCell::configure(&*word, language_).meaning : QString();
}

int FindResultsModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(indexes_.size());
}

QVariant FindResultsModel::data(const QModelIndex& index, int role) const {
    if (role == Qt::DisplayRole) return nameAt(index.row());
    if (role == WordTableViewCell::MeaningRole) return meaningAt(index.row());
    return {};
}

}  // namespace tessary
