#pragma once

#include <QObject>
#include <QString>

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "core/ReviewCard.h"
#include "core/Scheduler.h"
#include "core/UserDefaults.h"

namespace tessary {

// The daily reminder of the review: when the learner has turned it on, at its time of day it
// asks how many words are due today and, when any are, shows a desktop notification saying
// so. Once a day at most; a time already past today waits for tomorrow. reschedule() reads
// the preferences again (after the learner changes them).
class ReviewReminder final : public QObject {
    Q_OBJECT
public:
    // Shows a notification; false when it cannot be shown.
    using Notify = std::function<bool(const QString& title, const QString& body)>;

    struct Services {
        UserDefaults& defaults;
        Scheduler& scheduler;
        std::function<ReviewTime()> now;
        std::function<ReviewTime(ReviewTime)> startOfDay;
        // The time `minutes` after the start of the local day starting at `dayStart`.
        std::function<ReviewTime(ReviewTime dayStart, int minutes)> atTimeOfDay;
        std::function<std::size_t()> dueToday;
        Notify notify = {};  // none: nothing is shown until setNotify gives one
    };

    explicit ReviewReminder(Services services, QObject* parent = nullptr);

    // The desktop's notifications, once they can be reached.
    void setNotify(Notify notify) { services_.notify = std::move(notify); }
    void reschedule();
    // When the next reminder is due; none while the reminder is off.
    std::optional<ReviewTime> next() const { return next_; }

private:
    void remind();

    Services services_;
    std::unique_ptr<OneShotTimer> timer_;
    std::optional<ReviewTime> next_;
    std::optional<ReviewTime> remindedDay_;  // the start of the day last reminded
};

}  // namespace tessary
