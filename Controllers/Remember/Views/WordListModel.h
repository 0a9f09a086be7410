#pragma once

#include <QAbstractListModel>

#include <optional>
#include <string>

#include "platform/store/RowMirror.h"
#include "Controllers/Remember/Views/WordTableViewCell.h"

namespace tessary {

// The store's live list as a list model: one row a word, its name line as the display role
// and its meaning line as WordTableViewCell::MeaningRole. Rows change only through apply(),
// with the store's reports; a row's texts are read from the store when first asked for.
class WordListModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // More runs of rows than this in one report are shown by a reset rather than row by row.
    static constexpr std::size_t kMaxRuns = 256;

    explicit WordListModel(QObject* parent = nullptr);

    // The live list to follow (null: no rows); shown afresh.
    void setList(const WordList* list);
    // The meaning language; every row's texts are made again, without moving a row.
    void setLanguage(std::string language);
    const std::string& language() const { return language_; }

    enum class Applied { nothing, reset, rows };
    // Follows one change report: inserts and removes rows (or resets when it does not fit).
    Applied apply(const StoreChange& change);
    // Takes the live list afresh.
    void reload();

    // The word a row stands for, when it can be known.
    std::optional<Word> wordAt(int row) const;
    // A row's texts without keeping them (for dumps of every row); empty when unknown.
    WordRow peekRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    RowMirror<WordRow> makeMirror(const WordList* list) const;

    std::string language_ = "US";
    mutable RowMirror<WordRow> mirror_;  // reading a row keeps it
};

}  // namespace tessary
