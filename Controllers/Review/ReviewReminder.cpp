/*
 * Keeps one timer set for the next daily reminder. reschedule() clears the old timer and works out
 * the next time from the preferences; when it fires, remind() records the day, notifies if words
 * are due, and reschedules.
 */
#include "Controllers/Review/ReviewReminder.h"

#include <QPointer>

#include "core/ReviewPreferences.h"

namespace tessary {

ReviewReminder::ReviewReminder(Services services, QObject* parent) : QObject(parent), services_(std::move(services)) {
    reschedule();
}

void ReviewReminder::reschedule() {
    timer_.reset();
    next_.reset();
    const auto prefs = ReviewPreferences::read(services_.defaults);
    if (!prefs.reminder) return;
    const ReviewTime now = services_.now();
    const ReviewTime today = services_.startOfDay(now);
    ReviewTime at = services_.atTimeOfDay(today, prefs.reminderMinutes);
    // A day already reminded is skipped even if the learner then picks a later time; remind()
    // marks the day whether or not anything was due.
    if (at <= now || remindedDay_ == today) {
        // A day and a half after midnight is about noon tomorrow, even when a clock change makes
        // today 23 or 25 hours long; startOfDay() takes it back to midnight.
        const ReviewTime tomorrow = services_.startOfDay(today + kSecondsPerDay + kSecondsPerDay / 2);
        at = services_.atTimeOfDay(tomorrow, prefs.reminderMinutes);
    }
    next_ = at;
    QPointer<ReviewReminder> weakSelf(this);
    timer_ = services_.scheduler.scheduleOnce(static_cast<double>(at - now), [weakSelf] {
        if (weakSelf) weakSelf->remind();
    });
}

void ReviewReminder::remind() {
    remindedDay_ = services_.startOfDay(services_.now());
    const std::size_t due = services_.dueToday ? services_.dueToday() : 0;
    if (due > 0 && services_.notify)
        services_.notify(tr("Words to review"),
                         due == 1 ? tr("1 word is due today.") : tr("%1 words are due today.").arg(due));
    reschedule();
}

}  // namespace tessary
