#include "WordTableViewCell.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QTouchEvent>
#include <QPainter>
#include <QPushButton>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

#include "AppFonts.h"
#include "ElidedLabel.h"
#include "PanGestureRecognizer.h"
#include "TextCase.h"

namespace tessary {

namespace {

void setWhiteText(QWidget* w) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, Qt::white);
    w->setPalette(p);
}

QString toQString(const std::optional<std::string>& text) {
    return text ? QString::fromStdString(*text) : QString();
}

constexpr int kSlideMs = 250;

}  // namespace

QString typeDisplayText(const std::string& type) {
    if (type == "(n)") return "(noun)";
    if (type == "(v)") return "(verb)";
    if (type == "(adj)") return "(adjective)";
    if (type == "(adv)") return "(adverb)";
    return QString::fromStdString(type);
}

WordTableViewCell::WordTableViewCell(QWidget* parent) : QWidget(parent) {
    setObjectName(reuseIdentifier);
    setAutoFillBackground(false);  // clear: the table's dark background shows through
    setFocusPolicy(Qt::StrongFocus);
    contentView_ = new QWidget(this);
    contentView_->setObjectName("contentView");

    nameLabel()->setFont(appFont("OpenSans-Bold", 14));
    setWhiteText(nameLabel());
    meanLabel()->setFont(appFont("OpenSans-Regular", 12));
    setWhiteText(meanLabel());

    deleteButton()->hide();

    pan_ = new PanGestureRecognizer(this);
    pan_->setMinimumDistance(8);
    // Only a drag that is more across than up or down belongs to the row.
    pan_->setShouldBegin([this] {
        const QPointF t = pan_->translation();
        return std::abs(t.x()) > std::abs(t.y());
    });
    connect(pan_, &PanGestureRecognizer::panned, this, &WordTableViewCell::panned);
}

ElidedLabel* WordTableViewCell::nameLabel() {
    if (!nameLabel_) {
        nameLabel_ = new ElidedLabel(contentView_);
        nameLabel_->setObjectName("nameLabel");
    }
    return nameLabel_;
}

ElidedLabel* WordTableViewCell::meanLabel() {
    if (!meanLabel_) {
        meanLabel_ = new ElidedLabel(contentView_);
        meanLabel_->setObjectName("meanLabel");
    }
    return meanLabel_;
}

QPushButton* WordTableViewCell::deleteButton() {
    if (!deleteButton_) {
        deleteButton_ = new QPushButton("Delete", this);
        deleteButton_->setObjectName("deleteButton");
        deleteButton_->setFocusPolicy(Qt::NoFocus);
        deleteButton_->setCursor(Qt::PointingHandCursor);
        deleteButton_->setFont(appFont("OpenSans-Regular", 15));
        deleteButton_->setStyleSheet("QPushButton{color:white;background:#FF3B30;border:none;}"
                                     "QPushButton:pressed{background:#D63026;}");
        connect(deleteButton_, &QPushButton::clicked, this, &WordTableViewCell::deleteRequested);
        // The row's pan takes the touches made on the row, the button's included; so the button
        // answers a finger's tap itself.
        deleteButton_->setAttribute(Qt::WA_AcceptTouchEvents);
        deleteButton_->installEventFilter(this);
    }
    return deleteButton_;
}

void WordTableViewCell::configure(const Word* word, std::string_view language) {
    const OptionalText name = word ? word->name : std::nullopt;
    QString nameText = toQString(name);
    if (word && word->type && name) nameText += " " + typeDisplayText(*word->type);
    nameLabel()->setText(nameText);

    const OptionalText* meaning = word ? &word->meaning(language) : nullptr;
    meanLabel()->setText(meaning && *meaning ? QString::fromStdString(lowercased(**meaning)) : QString());
    layoutContent();
}

int WordTableViewCell::preferredHeight() {
    return kMargin + nameLabel()->sizeHint().height() + kMargin + meanLabel()->sizeHint().height() + kMargin;
}

void WordTableViewCell::setSeparatorVisible(bool visible) {
    if (separator_ == visible) return;
    separator_ = visible;
    update();
}

void WordTableViewCell::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    layoutContent();
}

// The content keeps its full height even while the table folds the row away, so a row that is
// going is cut off rather than squeezed.
void WordTableViewCell::layoutContent() {
    const int h = preferredHeight();
    contentView_->setGeometry(qRound(offset_), 0, width(), h);
    const int textWidth = std::max(0, width() - 2 * kMargin);
    const int nameHeight = nameLabel()->sizeHint().height();
    // Both labels take the whole width up to the right margin: their text is left-aligned, and
    // the width they draw in must not depend on a measurement taken before the row was styled.
    nameLabel()->setGeometry(kMargin, kMargin, textWidth, nameHeight);
    meanLabel()->setGeometry(kMargin, kMargin + nameHeight + kMargin, textWidth, meanLabel()->sizeHint().height());
    const int uncovered = std::max(0, -qRound(offset_));
    deleteButton()->setVisible(uncovered > 0);
    deleteButton()->setGeometry(width() - uncovered, 0, uncovered, h);
}

void WordTableViewCell::setSwipeOffset(qreal offset) {
    offset_ = std::min<qreal>(0, offset);
    layoutContent();
    update();
}

void WordTableViewCell::animateOffset(qreal to) {
    if (slide_) slide_->stop();
    auto* animation = new QVariantAnimation(this);
    animation->setStartValue(offset_);
    animation->setEndValue(to);
    animation->setDuration(kSlideMs);
    animation->setEasingCurve(QEasingCurve::OutCubic);
    connect(animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setSwipeOffset(v.toReal()); });
    slide_ = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void WordTableViewCell::setShowingDeleteButton(bool showing, bool animated) {
    const qreal to = showing ? -kDeleteButtonWidth : 0;
    if (animated) {
        animateOffset(to);
    } else {
        if (slide_) slide_->stop();
        setSwipeOffset(to);
    }
}

void WordTableViewCell::panned() {
    using State = PanGestureRecognizer::State;
    switch (pan_->state()) {
    case State::began:
        if (slide_) slide_->stop();
        panStart_ = offset_;
        emit swipeBegan();
        [[fallthrough]];
    case State::changed: {
        // Past the button the row follows the finger at a third of its pace.
        qreal offset = panStart_ + pan_->translation().x();
        if (offset < -kDeleteButtonWidth) offset = -kDeleteButtonWidth + (offset + kDeleteButtonWidth) / 3;
        setSwipeOffset(offset);
        break;
    }
    default:  // ended or cancelled: the recogniser has reset itself
        setShowingDeleteButton(offset_ < -kDeleteButtonWidth / 2.0);
        break;
    }
}

bool WordTableViewCell::eventFilter(QObject* watched, QEvent* event) {
    if (watched != deleteButton_) return false;
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchCancel:
        event->accept();
        return true;
    case QEvent::TouchEnd: {
        event->accept();
        const auto* touch = static_cast<QTouchEvent*>(event);
        if (!touch->points().isEmpty() &&
            deleteButton_->rect().contains(touch->points().first().position().toPoint()))
            deleteButton_->click();
        return true;
    }
    default:
        return false;
    }
}

void WordTableViewCell::mousePressEvent(QMouseEvent* event) {
    emit pressed();
    event->ignore();  // the side menu's pan above may want the drag as well
}

void WordTableViewCell::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        emit deleteRequested();
        return;
    case Qt::Key_Escape:
        if (offset_ < 0) {
            setShowingDeleteButton(false);
            return;
        }
        break;
    case Qt::Key_Up:
        emit focusStep(-1);
        return;
    case Qt::Key_Down:
        emit focusStep(1);
        return;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void WordTableViewCell::focusInEvent(QFocusEvent* event) {
    // A click does not highlight a row; only a row reached from the keyboard shows where it is.
    keyboardFocus_ = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason ||
                     event->reason() == Qt::OtherFocusReason;
    QWidget::focusInEvent(event);
    update();
}

void WordTableViewCell::focusOutEvent(QFocusEvent* event) {
    keyboardFocus_ = false;
    QWidget::focusOutEvent(event);
    update();
}

void WordTableViewCell::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (keyboardFocus_ && hasFocus()) painter.fillRect(contentView_->geometry(), QColor(255, 255, 255, 20));
    if (separator_) {
        // The platform's inset hairline between rows.
        painter.setPen(QColor(255, 255, 255, 40));
        const int y = preferredHeight() - 1;
        painter.drawLine(15 + qRound(offset_), y, width(), y);
    }
}

}  // namespace tessary
