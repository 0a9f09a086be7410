#pragma once

#include <QWidget>

#include <array>
#include <cstddef>

#include "core/ReviewProgress.h"

namespace tessary {

// Reviews a day as bars, oldest at the left and today at the right, scaled to the busiest
// day, with the busiest day's count at the top and a tick under today.
class ProgressChart final : public QWidget {
    Q_OBJECT
public:
    explicit ProgressChart(QWidget* parent = nullptr);

    void setCounts(const std::array<std::size_t, ReviewProgress::kDays>& perDay);
    const std::array<std::size_t, ReviewProgress::kDays>& counts() const { return counts_; }

    QSize sizeHint() const override { return {300, 140}; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::array<std::size_t, ReviewProgress::kDays> counts_{};
};

}  // namespace tessary
