/*
 * Builds a modal sheet or alert from a list of actions and makes sure a choice is acted on once.
 * Callers add the actions first; the first present() turns them into labels and buttons, then
 * shows the overlay and focuses a button. Clicks, choose(), Escape and, on a sheet, a press on the
 * backdrop all end in run(), which dismisses the overlay and calls the handler. The buttons hold
 * indices into actions_, so entries must not be removed or reordered once they are built.
 */
#include "platform/ui/AlertController.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/AppFonts.h"

namespace tessary {

namespace {
const QColor kTint(0, 122, 255);
const QColor kDestructive(255, 59, 48);
const QColor kFocused(214, 228, 250);  // the keyboard's action: a light wash of the tint

constexpr int kCornerRadius = 13;

// Which of the box's rounded bottom corners a button sits in: its background would square
// them off otherwise.
enum class Corners { none, bottomLeft, bottomRight, bottom };

// The same radii go into the normal, focused and pressed rules. For Corners::bottomRight, left is
// 0 and right is 13, so only that corner is rounded.
QString buttonStyle(AlertController::ActionStyle style, Corners corners) {
    const QColor text = style == AlertController::ActionStyle::destructive ? kDestructive : kTint;
    const int left = corners == Corners::bottomLeft || corners == Corners::bottom ? kCornerRadius : 0;
    const int right = corners == Corners::bottomRight || corners == Corners::bottom ? kCornerRadius : 0;
    const QString radii =
        QString("border-bottom-left-radius:%1px;border-bottom-right-radius:%2px;").arg(left).arg(right);
    return QString(
               "QPushButton{background:rgba(248,248,248,245);border:none;border-top:1px solid #d8d8dc;"
               "color:%1;padding:12px;%2}QPushButton:focus{background:%3;outline:none;%2}QPushButton:pressed{"
               "background:#e5e5ea;%2}")
        .arg(text.name(), radii, kFocused.name());
}
}  // namespace

AlertController::AlertController(QString title, QString message, Style style, QWidget* host)
    : Overlay(host), title_(std::move(title)), message_(std::move(message)), style_(style) {
    // A click on the backdrop may move the focus from a button to the overlay itself; Escape and
    // the arrows then still reach keyPressEvent.
    setFocusPolicy(Qt::StrongFocus);
}

void AlertController::addAction(const QString& title, ActionStyle style, std::function<void()> handler) {
    actions_.push_back({title, style, std::move(handler)});
}

QStringList AlertController::actionTitles() const {
    QStringList titles;
    for (const auto& a : actions_) titles << a.title;
    return titles;
}

// Runs once, from the first present(): an action added later gets no button, though choose() can
// still run it. The stretch at the top pushes the content to the bottom for a sheet; an alert gets
// a matching one below, which centres it.
void AlertController::build() {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);
    outer->addStretch(1);

    box_ = new QWidget(this);
    box_->setObjectName("box");
    box_->setMaximumWidth(style_ == Style::alert ? 270 : 420);
    box_->setStyleSheet(QString("#box{background:rgba(248,248,248,245);border-radius:%1px;}").arg(kCornerRadius));
    auto* column = new QVBoxLayout(box_);
    // Without margins the buttons reach the box's edges, which is why the lowest ones must follow
    // its rounding.
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto addLabel = [&](const QString& text, QFont font, QColor color) {
        if (text.isEmpty()) return;
        auto* label = new QLabel(text, box_);
        label->setFont(font);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignCenter);
        label->setStyleSheet(QString("color:%1;padding:10px 16px 2px 16px;").arg(color.name()));
        column->addWidget(label);
    };
    const bool sheet = style_ == Style::actionSheet;
    addLabel(title_, systemFont(sheet ? 13 : 17, QFont::DemiBold), sheet ? QColor("#8a8a8e") : Qt::black);
    addLabel(message_, systemFont(13), sheet ? QColor("#8a8a8e") : Qt::black);
    column->addSpacing(10);

    // Holds indices into actions_, so that a button runs the right action even when a cancel was
    // left out. A sheet with Cancel, Save, Delete gives {1, 2}: Save gets Corners::none and
    // Delete, the last, Corners::bottom.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (!sheet || actions_[i].style != ActionStyle::cancel) order.push_back(i);
    // An alert with two actions shows them side by side, as the platform does.
    QHBoxLayout* row = (!sheet && order.size() == 2) ? new QHBoxLayout : nullptr;
    if (row) {
        row->setSpacing(0);
        column->addLayout(row);
    }
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = order[k];
        const bool last = k + 1 == order.size();
        Corners corners = Corners::none;
        if (row)
            corners = k == 0 ? Corners::bottomLeft : Corners::bottomRight;
        else if (last)
            corners = Corners::bottom;
        auto* button = new QPushButton(actions_[i].title, box_);
        button->setObjectName(actions_[i].title);
        button->setFont(
            systemFont(sheet ? 20 : 17, actions_[i].style == ActionStyle::cancel ? QFont::DemiBold : QFont::Normal));
        button->setStyleSheet(buttonStyle(actions_[i].style, corners));
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] { run(i); });
        if (row)
            row->addWidget(button);
        else
            column->addWidget(button);
    }
    auto* centre = new QHBoxLayout;
    // The 1:10:1 stretches offer the box about ten twelfths of the width, up to its maximum: of
    // 344 pixels some 286, which a sheet takes and an alert cuts to 270.
    centre->addStretch(1);
    centre->addWidget(box_, 10);
    centre->addStretch(1);
    outer->addLayout(centre);

    if (sheet) {
        for (std::size_t i = 0; i < actions_.size(); ++i) {
            if (actions_[i].style != ActionStyle::cancel) continue;
            auto* cancel = new QPushButton(actions_[i].title, this);
            cancel->setObjectName(actions_[i].title);
            cancel->setMaximumWidth(420);
            cancel->setFont(systemFont(20, QFont::DemiBold));
            cancel->setStyleSheet(QString("QPushButton{background:white;border:none;border-radius:%2px;color:%1;"
                                          "padding:14px;}QPushButton:focus{background:%3;outline:none;}"
                                          "QPushButton:pressed{background:#e5e5ea;}")
                                      .arg(kTint.name())
                                      .arg(kCornerRadius)
                                      .arg(kFocused.name()));
            connect(cancel, &QPushButton::clicked, this, [this, i] { run(i); });
            auto* cancelRow = new QHBoxLayout;
            cancelRow->addStretch(1);
            cancelRow->addWidget(cancel, 10);
            cancelRow->addStretch(1);
            outer->addSpacing(8);
            outer->addLayout(cancelRow);
        }
    } else {
        outer->addStretch(1);
    }
}

void AlertController::present() {
    if (!box_) build();
    presentOverlay();
    // The keyboard starts on the default action, so that Enter takes it at once and the ring
    // shows which it is: the cancel action where there is one (a delete-all is never taken by
    // a stray Enter), else the first.
    if (QPushButton* button = defaultButton()) button->setFocus(Qt::OtherFocusReason);
}

// Finds the button by its object name, which build() sets to the action's title, so it gives null
// before build() or without actions. With Delete and Cancel the index is 1; with no cancel action
// it stays 0.
QPushButton* AlertController::defaultButton() const {
    if (actions_.empty()) return nullptr;
    std::size_t index = 0;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].style == ActionStyle::cancel) {
            index = i;
            break;
        }
    return findChild<QPushButton*>(actions_[index].title);
}

// The first of several equal titles wins. True means only that the title was found: run() still
// does nothing while the overlay is being dismissed.
bool AlertController::choose(const QString& title) {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        if (actions_[i].title == title) {
            run(i);
            return true;
        }
    }
    return false;
}

void AlertController::run(std::size_t index) {
    if (isDismissing()) return;
    // Copied before the dismissal, so that the call below needs neither actions_ nor this object.
    // The test above drops a second choice made while the overlay is going away.
    auto handler = actions_[index].handler;
    dismissOverlay();
    if (handler) handler();
}

void AlertController::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 100));
}

void AlertController::mousePressEvent(QMouseEvent* event) {
    if (box_ && box_->geometry().contains(event->position().toPoint())) return;
    // An alert ignores a press on the backdrop and has to be answered by a button or a key. The
    // event stays accepted, so the press does not go on to the parent widget.
    if (style_ != Style::actionSheet) return;
    for (std::size_t i = 0; i < actions_.size(); ++i)
        if (actions_[i].style == ActionStyle::cancel) return run(i);
}

void AlertController::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Escape:
            // Without a cancel action Escape is swallowed and the overlay stays open.
            for (std::size_t i = 0; i < actions_.size(); ++i)
                if (actions_[i].style == ActionStyle::cancel) return run(i);
            return;
        // The arrows go through the actions as Tab does.
        case Qt::Key_Up:
        case Qt::Key_Left:
            focusNextPrevChild(false);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusNextPrevChild(true);
            return;
        default:
            Overlay::keyPressEvent(event);  // Return picks the focused action
    }
}

}  // namespace tessary
