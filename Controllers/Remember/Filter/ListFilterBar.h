#pragma once

#include <QWidget>

class QBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tessary {

// The remember list's filter: a search control (a magnifier, Ctrl+L), the list's number of
// words, and a row with the field and the number of words matching, above the list. The control and the number go where
// the screen puts them (its bar of own-words controls); without a home they sit in the field's row. The row stays
// hidden until asked for (its control or Ctrl+L); Escape in the field clears the filter and hides it again.
class ListFilterBar final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHeight = 34;

    explicit ListFilterBar(QWidget* screen);

    QPushButton* filterButton() const { return button_; }
    QLineEdit* field() const { return field_; }
    QLabel* countLabel() const { return count_; }
    QLabel* matchLabel() const { return matches_; }
    // Moves the control and the number into `row` (at `index`, apart by a stretch).
    void placeControls(QBoxLayout* row, int index);

    bool isOpen() const;
    // Shows the field and puts the keys in it.
    void open();
    // Clears the filter and hides the field.
    void close();
    QString text() const;

    // The list's number of words, and (shown beside the field while it holds a text) how many
    // of them match.
    void setCount(const QString& total, const QString& matches);

signals:
    void textChanged(const QString& text);
    void opened();
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* button_;
    QLineEdit* field_;
    QLabel* count_;
    QLabel* matches_;
};

}  // namespace tessary
