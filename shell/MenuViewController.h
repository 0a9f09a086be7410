#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

namespace tessary {

// The side menu: three items that pick the screen shown in front and slide the menu shut.
class MenuViewController final : public QWidget {
    Q_OBJECT
public:
    // The tabs of the front, by index.
    enum class TabOrder { flashCard = 0, remember = 1, setting = 2 };
    static std::optional<TabOrder> tabOrder(int rawValue);

    MenuViewController();

    QWidget* flashCardButton() const { return flashCardButton_; }
    QWidget* rememberButton() const { return rememberButton_; }
    QWidget* settingButton() const { return settingButton_; }
    // The item at the menu's bottom that opens the About view.
    QWidget* aboutButton() const { return aboutButton_; }
    void setAboutAction(std::function<void()> action) { aboutAction_ = std::move(action); }

    // What a tap on an item does.
    void select(TabOrder tab);

protected:
    // The arrow keys move through the items as Tab does, round from the last to the first.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QWidget* makeItem(const QString& objectName, const QString& icon, const QString& text,
                      std::function<void()> action);

    QPointer<QWidget> flashCardButton_;
    QPointer<QWidget> rememberButton_;
    QPointer<QWidget> settingButton_;
    QPointer<QWidget> aboutButton_;
    std::function<void()> aboutAction_;
};

}  // namespace tessary
