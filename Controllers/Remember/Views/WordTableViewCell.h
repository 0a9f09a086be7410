#pragma once

#include <QPointer>
#include <QWidget>

#include <string_view>

#include "Word.h"

class QLabel;
class QPushButton;
class QVariantAnimation;

namespace tessary {

class ElidedLabel;
class PanGestureRecognizer;

// The part of speech as the remember list shows it: "(n)", "(v)", "(adj)" and "(adv)" spelt
// out, any other stored text as it is.
QString typeDisplayText(const std::string& type);

// One row of the remember list: the word with its part of speech, and its meaning below.
// Dragging the row to the left uncovers a red "Delete" button on its right; releasing past
// half the button's width leaves it uncovered, otherwise the row slides back. The Delete key
// asks for the same delete as the button.
class WordTableViewCell final : public QWidget {
    Q_OBJECT
public:
    static constexpr const char* reuseIdentifier = "cell";
    static constexpr int kMargin = 10;
    static constexpr int kDeleteButtonWidth = 80;

    explicit WordTableViewCell(QWidget* parent = nullptr);

    // Fills both labels from the word (none for a missing word) in the meaning language.
    void configure(const Word* word, std::string_view language);

    // Created on first use.
    ElidedLabel* nameLabel();
    ElidedLabel* meanLabel();
    QPushButton* deleteButton();

    // The height the row asks for: its two lines and the margins around them.
    int preferredHeight();
    void setSeparatorVisible(bool visible);
    bool separatorVisible() const { return separator_; }

    qreal swipeOffset() const { return offset_; }
    bool isShowingDeleteButton() const { return offset_ <= -kDeleteButtonWidth; }
    void setShowingDeleteButton(bool showing, bool animated = true);

signals:
    void deleteRequested();
    void swipeBegan();
    void pressed();
    void focusStep(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void setSwipeOffset(qreal offset);
    void animateOffset(qreal to);
    void panned();
    void layoutContent();

    QWidget* contentView_ = nullptr;
    ElidedLabel* nameLabel_ = nullptr;
    ElidedLabel* meanLabel_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    PanGestureRecognizer* pan_ = nullptr;
    QPointer<QVariantAnimation> slide_;
    qreal offset_ = 0;
    qreal panStart_ = 0;
    bool separator_ = false;
    bool keyboardFocus_ = false;
};

}  // namespace tessary
