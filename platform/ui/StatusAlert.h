#pragma once

#include <QImage>
#include <QString>

#include "platform/ui/Overlay.h"

namespace tessary {

// A short-lived notice in the middle of the window: an image, a title and a message on a
// blurred rounded panel. It lets clicks through and goes away by itself after `duration`.
class StatusAlert final : public Overlay {
    Q_OBJECT
public:
    StatusAlert(const QString& imageName, QString title, QString message, QWidget* host);
    void showFor(double seconds);

    const QString& title() const { return title_; }
    const QString& message() const { return message_; }
    QRect panelRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString imageName_;
    QString title_;
    QString message_;
    QImage backdrop_;  // the window under the panel, blurred, taken when shown
};

// A fast approximation of a gaussian blur (three box passes), for frosted panels.
QImage blurred(const QImage& image, int radius);

}  // namespace tessary
