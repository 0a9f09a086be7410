#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>

#include "platform/ui/NavigationItem.h"

class QLabel;

namespace tessary {

// A bar above one screen: the screen's title in the middle and its two bar items at the
// sides. The bar's tint and title style are set by whoever composes the screens.
class TSNavigationController final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kBarHeight = 44;

    // `item` is the root screen's navigation item; it must outlive this controller (the
    // screen owns it and this controller owns the screen).
    TSNavigationController(QWidget* rootViewController, NavigationItem* item);

    QWidget* rootViewController() const { return root_; }
    QWidget* navigationBar() const { return bar_; }
    void setBarTintColor(const QColor& color);
    void setTitleTextAttributes(const QColor& color, const QFont& font);
    QString title() const;
    QColor barTintColor() const { return tint_; }
    QFont titleFont() const;
    QColor titleColor() const { return titleColor_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void layoutBar();

    QPointer<QWidget> root_;
    NavigationItem* item_;
    QWidget* bar_ = nullptr;
    QLabel* title_ = nullptr;
    QColor tint_;
    QColor titleColor_;
};

}  // namespace tessary
