#pragma once

#include <QFont>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/ui/Overlay.h"

class QPropertyAnimation;
class QPushButton;

namespace tessary {

// The first-run sheet: a title with the app's version, a list of items (image, title,
// subtitle) and one completion button whose action is the caller's: the sheet does not close
// by itself. It slides up when presented and down when dismissed.
class WhatsNewSheet final : public Overlay {
    Q_OBJECT
public:
    struct Item {
        QString image;
        QString title;
        QString subtitle;
    };
    struct Fonts {
        QFont title;
        QFont itemTitle;
        QFont itemSubtitle;
        QFont button;
    };

    WhatsNewSheet(QString title, QString version, std::vector<Item> items, QString buttonTitle, Fonts fonts,
                  QWidget* host);

    void setButtonAction(std::function<void()> action) { action_ = std::move(action); }
    // Makes the contents ahead of present(), still hidden and not yet laid out.
    void buildContents();
    // Builds the contents if need be, then styles and lays them out, still hidden, so that
    // presenting later costs only the showing.
    void prepare();
    void present(bool animated = true);
    void dismiss(bool animated, std::function<void()> completion);
    // Clicks the completion button.
    void pressButton();

    const QString& title() const { return title_; }
    const QString& version() const { return version_; }
    QStringList itemTitles() const;
    const std::vector<Item>& items() const { return items_; }
    const QString& buttonTitle() const { return buttonTitle_; }
    QPushButton* button() const { return button_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void slide(int from, int to, std::function<void()> done);

    QString title_;
    QString version_;
    std::vector<Item> items_;
    QString buttonTitle_;
    Fonts fonts_;
    std::function<void()> action_;
    QWidget* content_ = nullptr;
    QPushButton* button_ = nullptr;
    bool prepared_ = false;
    QPointer<QPropertyAnimation> slide_;  // the slide running now, if any
    bool pressedWhileSliding_ = false;
};

}  // namespace tessary
