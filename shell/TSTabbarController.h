#pragma once

#include <QStackedWidget>

#include <vector>

namespace tessary {

// The front of the side menu: the three main screens as tabs, one shown at a time. It has no
// visible tab bar; the side menu selects the tabs. Every screen stays alive while another is
// shown, so each keeps its state.
class TSTabbarController final : public QStackedWidget {
    Q_OBJECT
public:
    TSTabbarController() = default;

    void setViewControllers(const std::vector<QWidget*>& controllers);
    std::vector<QWidget*> viewControllers() const;
    int selectedIndex() const { return currentIndex(); }
    // An index outside the tabs changes nothing.
    void setSelectedIndex(int index);
    bool isTabBarHidden() const { return true; }
};

}  // namespace tessary
