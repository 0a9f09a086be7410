#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "platform/ui/Overlay.h"

class QVBoxLayout;

class QPushButton;

namespace tessary {

// A modal action sheet (actions in a column at the bottom, cancel apart) or alert (a centred
// box), with the app's own title, message and actions. Choosing an action dismisses the
// overlay and then runs the action's handler. Escape, or a click outside the box, picks the
// cancel action when there is one.
class AlertController final : public Overlay {
    Q_OBJECT
public:
    enum class Style { actionSheet, alert };
    enum class ActionStyle { normal, cancel, destructive };

    AlertController(QString title, QString message, Style style, QWidget* host);

    void addAction(const QString& title, ActionStyle style, std::function<void()> handler = {});
    void present();
    // Runs the action with this title as if clicked; false when there is none.
    bool choose(const QString& title);

    const QString& title() const { return title_; }
    const QString& message() const { return message_; }
    Style style() const { return style_; }
    QStringList actionTitles() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    struct Action {
        QString title;
        ActionStyle style;
        std::function<void()> handler;
    };
    void build();
    void run(std::size_t index);
    // The button of the action Enter takes when the alert opens.
    QPushButton* defaultButton() const;

    QString title_;
    QString message_;
    Style style_;
    std::vector<Action> actions_;
    QWidget* box_ = nullptr;
};

}  // namespace tessary
