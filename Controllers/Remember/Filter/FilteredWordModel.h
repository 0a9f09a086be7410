#pragma once

#include <QAbstractListModel>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>
#include <vector>

namespace tessary {

class WordListModel;

// The rows of a WordListModel whose spelling or meaning holds a query, ignoring case and the
// accents of Latin letters. Matching runs in slices of a few milliseconds on the main thread's
// loop, so a long list never holds up a frame; the rows found show together when the whole
// list has been looked through (busy() until then). While a query stands, the source's
// deletes and inserts show here row by row, and the source's reset starts the search again.
class FilteredWordModel final : public QAbstractListModel {
    Q_OBJECT
public:
    // The time one slice of matching may take before the loop gets its turn.
    static constexpr int kSliceMs = 4;
    // Inserted rows by the hundred are matched in slices too, rather than at once.
    static constexpr int kMatchAtOnce = 64;

    explicit FilteredWordModel(WordListModel& source, QObject* parent = nullptr);

    // Starts looking for `query` (folded and trimmed); an empty one stops and shows nothing.
    void setQuery(const QString& query);
    const QString& query() const { return query_; }
    bool busy() const { return next_.has_value(); }

    // The source row shown at `row`, or -1.
    int sourceRow(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The rows found for the query have been shown.
    void searched();

private:
    void restart();
    void runSlice();
    bool matches(int sourceRow);
    const QString& keyOf(int sourceRow);
    void sourceRemoving(int first, int last);
    void sourceRemoved(int first, int last);
    void sourceInserted(int first, int last);

    WordListModel& source_;
    QString query_;                                // folded
    std::vector<std::optional<QString>> keys_;     // per source row: its folded texts, once read
    std::vector<int> rows_;                        // source rows shown, ascending
    std::vector<int> found_;                       // source rows found so far by the running search
    std::optional<int> next_;                      // the next source row the running search looks at
    std::optional<std::pair<int, int>> removing_;  // shown rows going with the source's removal
    QTimer slice_;
};

}  // namespace tessary
