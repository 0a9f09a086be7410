#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "platform/ui/Overlay.h"

namespace tessary {

class CoachMark;

// Told when a coach mark goes away, and whether the user tapped its target to dismiss it.
class CoachMarkDelegate {
public:
    virtual ~CoachMarkDelegate() = default;
    virtual void coachMarkDidDismiss(CoachMark* mark, bool didTapTarget) = 0;
};

// One coach mark: the window dimmed, a large circle of the prompt colour around the target
// holding two texts, and a translucent holder circle over the target itself. Any click
// dismisses it.
class CoachMark final : public Overlay {
    Q_OBJECT
public:
    struct Look {
        QColor backgroundColor = Qt::white;
        QColor targetTintColor;
        QColor targetHolderColor;
        qreal targetHolderRadius = 44;  // the showcase's default
        QColor primaryTextColor;
        QColor secondaryTextColor;
        QFont primaryFont;
        QFont secondaryFont;
        Qt::Alignment alignment = Qt::AlignLeft;
    };

    CoachMark(QWidget* target, QString primaryText, QString secondaryText, Look look, QWidget* host);

    void setDelegate(CoachMarkDelegate* delegate) { delegate_ = delegate; }
    void show();
    // Dismisses as a click at `point` (window coordinates) would.
    void clickAt(QPoint point);
    void clickOutsideTarget();

    const QString& primaryText() const { return primary_; }
    const QString& secondaryText() const { return secondary_; }
    QWidget* target() const { return target_; }
    const Look& look() const { return look_; }
    QRectF targetRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    // Return, Enter, Space and Escape move on, as a click away from the target does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRectF textRect() const;
    QPointF promptCentre() const;
    qreal promptRadius() const;

    QPointer<QWidget> target_;
    QString primary_;
    QString secondary_;
    Look look_;
    CoachMarkDelegate* delegate_ = nullptr;
};

// Shows coach marks one after another: start() shows the first; next() dismisses nothing by
// itself but shows the following one, if any.
class CoachMarkSequence {
public:
    void add(QPointer<CoachMark> mark) { marks_.push_back(std::move(mark)); }
    void start();
    void next();
    CoachMark* current() const;
    std::size_t index() const { return index_; }
    std::size_t size() const { return marks_.size(); }

private:
    std::vector<QPointer<CoachMark>> marks_;
    std::size_t index_ = 0;
    bool started_ = false;
};

}  // namespace tessary
