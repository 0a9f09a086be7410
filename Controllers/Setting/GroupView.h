#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <vector>

namespace tessary {

// A line drawn over a group, the way a shape layer draws a path: the path filled (black by
// default) and then stroked with the stroke colour at the line width.
struct SeparatorLine {
    QRectF path;
    QColor stroke;
    qreal lineWidth = 1;
    QColor fill = Qt::black;
};

// A white panel with rounded corners that clips what it draws, and the separator lines its
// owner gives it.
class GroupView final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kCornerRadius = 5;

    explicit GroupView(QWidget* parent = nullptr);

    // Replaces the lines drawn before.
    void setSeparators(std::vector<SeparatorLine> lines);
    const std::vector<SeparatorLine>& separators() const { return separators_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::vector<SeparatorLine> separators_;
};

}  // namespace tessary
