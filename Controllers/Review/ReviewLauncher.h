#pragma once

#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QPushButton>

#include <functional>
#include <memory>
#include <optional>

#include "Controllers/Review/ReviewViewController.h"
#include "core/ObservationToken.h"
#include "core/WordStore.h"

namespace tessary {

// What the remember screen offers of the review: a button showing how many words are due
// today ("Review (12 due)"), above the banner at the screen's right, and Ctrl+R; either opens
// the review over the window. The count follows the saved words and every rating.
class ReviewLauncher final : public QObject {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        std::shared_ptr<ReviewStore> store;
        Scheduler& scheduler;
        std::function<ReviewTime()> now;
        std::function<ReviewTime(ReviewTime)> startOfDay;
        std::function<AudioPlayable*()> audio = {};
        // A handle on the saved words, observed so the count follows saves and deletes.
        std::shared_ptr<WordStore> words = nullptr;
        std::function<void()> reminderChanged = {};
    };

    static constexpr int kBannerHeight = 50;

    // The button and the shortcut go on `rememberScreen`, which owns them.
    ReviewLauncher(QWidget* rememberScreen, Services services);
    ~ReviewLauncher() override;

    QPushButton* reviewButton() const { return reviewButton_; }
    // Opens the review; nothing when it is open already.
    void open();
    // The review while it is open; null once it is closing.
    ReviewViewController* screen() const { return screen_ && !screen_->isDismissing() ? screen_.data() : nullptr; }
    // Due today: rated words due plus the new words today's limit still allows.
    std::size_t dueToday();
    void refreshCount();
    // The screen's state, or {"open": false, "due", "new"} while it is closed.
    QJsonObject reviewState();
    // The progress view's state while it is shown; none otherwise.
    std::optional<QJsonObject> progressState() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> remember_;
    Services services_;
    QPushButton* reviewButton_ = nullptr;
    QPointer<ReviewViewController> screen_;
    ObservationToken token_;
    ObservationToken prepared_;  // while the store is getting the list's cards ready
};

}  // namespace tessary
