#pragma once

#include <QAbstractListModel>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Word.h"

namespace tessary {

// The words a search found, as rows the remember list's cell paints: the word with its part
// of speech, and its meaning in the meaning language. A row's texts are made when it is shown.
class FindResultsModel final : public QAbstractListModel {
    Q_OBJECT
public:
    explicit FindResultsModel(QObject* parent = nullptr);

    // The found words: positions in `words`, best first.
    void setResults(std::shared_ptr<const std::vector<Word>> words, std::vector<std::size_t> indexes,
                    std::string language);
    void clear();

    std::optional<Word> wordAt(int row) const;
    QString nameAt(int row) const;
    QString meaningAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::shared_ptr<const std::vector<Word>> words_;
    std::vector<std::size_t> indexes_;
    std::string language_ = "US";
};

}  // namespace tessary
