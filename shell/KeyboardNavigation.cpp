#include "shell/KeyboardNavigation.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QPointer>
#include <QShortcut>

#include "platform/ui/Overlay.h"
#include "shell/SideMenuContainer.h"
#include "shell/TSTabbarController.h"

namespace tessary {

namespace {

Overlay* modalOverlay(QWidget* window) {
    if (!window) return nullptr;
    const auto all = window->window()->findChildren<Overlay*>(QString(), Qt::FindDirectChildrenOnly);
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        Overlay* overlay = *it;
        if (overlay->isVisible() && !overlay->isDismissing() &&
            !overlay->testAttribute(Qt::WA_TransparentForMouseEvents))
            return overlay;
    }
    return nullptr;
}

}  // namespace

bool modalOverlayShown(QWidget* window) {
    return modalOverlay(window) != nullptr;
}

void installKeyboardNavigation(SideMenuContainer* container, TSTabbarController* tabs,
                               std::function<void()> showAbout) {
    QPointer<SideMenuContainer> menu(container);
    QPointer<TSTabbarController> front(tabs);
    auto shortcut = [container](const QKeySequence& keys, std::function<void()> action) {
        auto* s = new QShortcut(keys, container);
        s->setContext(Qt::WindowShortcut);
        QObject::connect(s, &QShortcut::activated, container, std::move(action));
    };
    auto toggle = [menu] {
        if (menu && !modalOverlayShown(menu)) menu->revealToggle(true);
    };
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_M), toggle);
    shortcut(QKeySequence(Qt::Key_F10), toggle);
    const Qt::Key digits[] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (int index = 0; index < 3; ++index) {
        shortcut(QKeySequence(Qt::CTRL | digits[index]), [menu, front, index] {
            if (!menu || !front || modalOverlayShown(menu)) return;
            const bool other = front->selectedIndex() != index;
            front->setSelectedIndex(index);
            // Shutting the menu gives the keys to the screen in front; with the menu shut
            // already, a screen brought in takes them here, as one picked from the menu does.
            if (menu->isOpen())
                menu->setOpen(false, true);
            else if (other)
                menu->focusFront();
        });
    }
    // Ctrl+Q closes the window, which ends the app as closing it any other way does.
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), [menu] {
        if (menu) menu->window()->close();
    });
    if (showAbout) {
        shortcut(QKeySequence(Qt::Key_F1), [menu, showAbout] {
            if (menu && !modalOverlayShown(menu)) showAbout();
        });
    }
    shortcut(QKeySequence(Qt::Key_Escape), [menu] {
        if (!menu) return;
        if (Overlay* overlay = modalOverlay(menu)) {
            // The overlay answers Escape itself (a sheet or an alert by its cancel action). Handed
            // straight to its handler: sent through the application it would meet this shortcut again.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            static_cast<QObject*>(overlay)->event(&escape);
            return;
        }
        if (menu->isOpen()) menu->setOpen(false, true);
    });
}

}  // namespace tessary
