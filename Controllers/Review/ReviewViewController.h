#pragma once

#include <QJsonObject>
#include <QPointer>
#include <QPushButton>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/AudioPlayable.h"
#include "core/ReviewSession.h"
#include "core/Scheduler.h"
#include "core/SexyArcViewDelegate.h"
#include "core/UserDefaults.h"
#include "platform/ui/Overlay.h"

namespace tessary {

class AttributedLabel;
class FitLabel;
class PaddingLabel;
class ProgressViewController;
class SexyArcView;
class TextLabel;

// The review of the saved words, over the whole window: one word at a time on the player's
// card look, its meaning hidden until the learner reveals it (a click on the card, Space or
// Enter), then rated Again, Hard, Good or Easy (the buttons, or 1 to 4), each button showing
// when the word would come back. When nothing is due it says so, and when the next word is.
// Done closes it (Escape too). Progress (or P) shows the learner's progress over it.
class ReviewViewController final : public Overlay, public SexyArcViewDelegate {
    Q_OBJECT
public:
    struct Services {
        UserDefaults& defaults;
        std::shared_ptr<ReviewStore> store;
        Scheduler& scheduler;  // wakes the screen when the next word falls due
        std::function<ReviewTime()> now;
        std::function<ReviewTime(ReviewTime)> startOfDay;
        std::function<AudioPlayable*()> audio = {};  // none: silent
        std::function<void()> closed = {};
        std::function<void()> reminderChanged = {};  // after the learner sets the daily reminder
    };

    ReviewViewController(Services services, QWidget* host);
    ~ReviewViewController() override;

    // Shows the screen with the first card due.
    void present();
    void close();

    void reveal();
    bool isRevealed() const { return revealed_; }
    // Rates the card shown; false when no card is shown or the meaning is still hidden.
    bool rate(fsrs::Rating rating);

    // {"open", "due", "new", "card", "revealed", "intervals", "message", "detail"}.
    QJsonObject reviewState() const;

    // Shows the progress view; nothing when it is shown already.
    void showProgress();
    // The progress view while it is shown; null once it is closing.
    ProgressViewController* progressScreen() const;

    // SexyArcViewDelegate: the card does not swipe; a click on it reveals the meaning.
    bool arcViewShouldBeginSwipe() override;
    void arcViewDidSwipe(Direction) override {}
    void arcViewDidFinishBounce() override {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void build();
    void layOut();
    void startSession();
    void show(bool pronounceWord);
    void showCard();
    void showNothingDue();
    void showOptions();
    void chooseNewPerDay();
    void chooseRetention();
    void chooseReminder();
    void pronounce();
    void wakeAtNextDue();
    QString nextDueText(ReviewTime due) const;

    Services services_;
    std::unique_ptr<ReviewSession> session_;
    std::unique_ptr<OneShotTimer> wake_;
    ObservationToken prepared_;  // while the store is getting the list's cards ready
    bool revealed_ = false;
    std::string language_ = "US";
    std::string voice_ = "UK";

    SexyArcView* sexyArcView_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    QPushButton* optionsButton_ = nullptr;
    QPushButton* progressButton_ = nullptr;
    QPointer<ProgressViewController> progress_;
    TextLabel* countLabel_ = nullptr;
    PaddingLabel* typeLabel_ = nullptr;
    FitLabel* wordLabel_ = nullptr;
    QPushButton* speakButton_ = nullptr;
    AttributedLabel* phoneticLabel_ = nullptr;
    TextLabel* meanLabel_ = nullptr;
    TextLabel* egLabel_ = nullptr;
    QPushButton* revealButton_ = nullptr;
    std::array<QPushButton*, 4> rateButtons_{};  // againButton, hardButton, goodButton, easyButton
    TextLabel* messageLabel_ = nullptr;
    TextLabel* detailLabel_ = nullptr;
};

}  // namespace tessary
