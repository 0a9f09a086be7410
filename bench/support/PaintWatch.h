#pragma once

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace tessary::bench {

// Counts the paints of a view and of everything inside it, for as long as it lives.
class PaintWatch final : public QObject {
public:
    explicit PaintWatch(QWidget* view) : view_(view) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w == view_ || view_->isAncestorOf(w)) ++paints;
        }
        return false;
    }

private:
    QWidget* view_;
};

}  // namespace tessary::bench
