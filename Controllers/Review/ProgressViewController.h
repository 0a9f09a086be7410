#pragma once

#include <QJsonObject>

#include <functional>
#include <memory>

#include "core/ReviewProgress.h"
#include "platform/ui/Overlay.h"

class QLabel;
class QPushButton;

namespace tessary {

class ProgressChart;

// The learner's progress, over the whole window: words due today, ratings made today, days in
// a row, the share of graduated words recalled over the last 30 days (what the scheduler's
// desired retention aims at), and a chart of reviews a day. Read once when shown. Done closes
// it (Escape too).
class ProgressViewController final : public Overlay {
    Q_OBJECT
public:
    struct Services {
        std::shared_ptr<ReviewStore> store;
        std::function<ReviewTime()> now;
        std::function<ReviewTime(ReviewTime)> startOfDay;
        std::function<std::size_t()> dueToday;
        std::function<void()> closed = {};
    };

    ProgressViewController(Services services, QWidget* host);

    // Reads the progress and shows it.
    void present();
    void close();

    const ReviewProgress& progress() const { return progress_; }
    // {"open", "dueToday", "reviewedToday", "streak", "retention30", "perDay"}: retention30 a
    // share from 0 to 1, or null with no ratings of graduated words.
    QJsonObject progressState() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void build();
    void showProgress();

    Services services_;
    ReviewProgress progress_;
    QPushButton* closeButton_ = nullptr;
    QLabel* dueLabel_ = nullptr;
    QLabel* reviewedLabel_ = nullptr;
    QLabel* streakLabel_ = nullptr;
    QLabel* retentionLabel_ = nullptr;
    ProgressChart* chart_ = nullptr;
};

}  // namespace tessary
