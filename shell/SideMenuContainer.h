#pragma once

#include <QList>
#include <QPointer>
#include <QShortcut>
#include <QVariantAnimation>
#include <QWidget>

#include <memory>

namespace tessary {

class PanGestureRecognizer;

// A sliding side menu: the rear view (the menu) lies under the front view (the content), and
// the front slides to the right to reveal it. revealToggle() slides it open or shut; a
// horizontal drag on any view given to installPanGesture() moves the front with the pointer;
// a click on the front while it is open shuts it. While it is open the keyboard belongs to the
// menu: the focus moves into it, Tab stays in it, and the front's shortcuts are off.
class SideMenuContainer final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 250;

    SideMenuContainer(QWidget* rear, QWidget* front, QWidget* parent = nullptr);

    QWidget* rearViewController() const { return rear_; }
    QWidget* frontViewController() const { return front_; }
    bool isOpen() const { return open_; }
    // How far the front moves when open: most of the width, leaving a strip of the content.
    int revealWidth() const;
    // The front's current offset (moves during a slide or a drag).
    int frontOffset() const { return offset_; }

    void revealToggle(bool animated = true);
    void setOpen(bool open, bool animated = true);
    // Lets a horizontal drag on `view` move the menu.
    void installPanGesture(QWidget* view);
    // Gives the keyboard to the screen shown in front: its first view that takes keys of its
    // own (the card, the word list), else the screen itself. For a screen just brought in front.
    void focusFront();

    // The container holding `widget`, or null.
    static SideMenuContainer* of(const QWidget* widget);

signals:
    void openChanged(bool open);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void place();
    void slideTo(int offset, bool animated);
    // Hands the keyboard to the menu when it opens and back to the front when it shuts.
    void moveKeyboard(bool toMenu);

    QPointer<QWidget> rear_;
    QPointer<QWidget> front_;
    QWidget* shield_ = nullptr;  // over the front while open: a click there shuts the menu
    QPointer<QVariantAnimation> slide_;
    int offset_ = 0;
    int panStart_ = 0;
    QPointF pressAt_;
    bool open_ = false;
    QPointer<QWidget> frontFocus_;               // where the focus was in front before opening
    QList<QPointer<QShortcut>> mutedShortcuts_;  // the front's shortcuts turned off while open
};

}  // namespace tessary
