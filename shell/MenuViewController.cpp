#include "shell/MenuViewController.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/AccessibleControl.h"
#include "platform/ui/AppFonts.h"
#include "Utilities/Extentions/HexColor.h"
#include "platform/ui/FocusCycle.h"
#include "platform/ui/Icons.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSTabbarController.h"
#include "platform/ui/TapRecognizer.h"

namespace tessary {

std::optional<MenuViewController::TabOrder> MenuViewController::tabOrder(int rawValue) {
    // Checked before the cast, since casting 3 would give a TabOrder that matches no enumerator;
    // the bound must grow with the enum.
    if (rawValue < 0 || rawValue > 2) return std::nullopt;
    return static_cast<TabOrder>(rawValue);
}

MenuViewController::MenuViewController() {
    setObjectName("MenuViewController");
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, colorFromHex(u"1F2124"));
    setPalette(p);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 80, 0, 0);
    column->setSpacing(4);
    auto* brand = new QLabel("Tessary", this);
    brand->setFont(appFont("OpenSans-Bold", 22));
    brand->setStyleSheet("color:white;padding-left:24px;padding-bottom:24px;");
    column->addWidget(brand);
    QPointer<MenuViewController> self(this);
    auto selecting = [self](TabOrder tab) {
        return [self, tab] {
            if (self) self->select(tab);
        };
    };
    flashCardButton_ = makeItem("flashCardButton", "rocket", tr("Flash card"), selecting(TabOrder::flashCard));
    rememberButton_ = makeItem("rememberButton", "library", tr("Remember"), selecting(TabOrder::remember));
    settingButton_ = makeItem("settingButton", "menu-options", tr("Setting"), selecting(TabOrder::setting));
    column->addWidget(flashCardButton_);
    column->addWidget(rememberButton_);
    column->addWidget(settingButton_);
    column->addStretch(1);
    aboutButton_ = makeItem("aboutButton", "info", tr("About"), [self] {
        if (self && self->aboutAction_) self->aboutAction_();
    });
    column->addWidget(aboutButton_);
    column->addSpacing(16);
}

QWidget* MenuViewController::makeItem(const QString& objectName, const QString& icon, const QString& text,
                                      std::function<void()> action) {
    auto* item = new QWidget(this);
    item->setObjectName(objectName);
    item->setCursor(Qt::PointingHandCursor);
    item->setFixedHeight(52);
    auto* row = new QHBoxLayout(item);
    row->setContentsMargins(24, 0, 16, 0);
    row->setSpacing(16);
    auto* image = new QLabel(item);
    image->setPixmap(templatePixmap(icon, QSize(24, 24), Qt::white, devicePixelRatioF()));
    image->setFixedSize(24, 24);
    auto* label = new QLabel(text, item);
    label->setFont(appFont("OpenSans-Semibold", 17));
    label->setStyleSheet("color:white;");
    row->addWidget(image);
    row->addWidget(label, 1);
    makeAccessibleControl(item, text);
    connect(new TapRecognizer(item), &TapRecognizer::recognized, this, std::move(action));
    return item;
}

void MenuViewController::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            focusNextWithin(this, false);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusNextWithin(this, true);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

void MenuViewController::select(TabOrder tab) {
    SideMenuContainer* container = SideMenuContainer::of(this);
    if (!container || !container->frontViewController()) return;
    auto* tabs = qobject_cast<TSTabbarController*>(container->frontViewController());
    if (!tabs) return;  // another kind of front: neither the tab nor the menu changes
    // The enumerators double as tab indexes: setting is 2, the third screen. This comes before the
    // toggle because shutting the menu hands back the keyboard at once: the old screen is hidden
    // by then, so focus goes to the new one instead of returning to the old.
    tabs->setSelectedIndex(static_cast<int>(tab));
    if (SideMenuContainer::of(this)) container->revealToggle(true);
}

}  // namespace tessary
