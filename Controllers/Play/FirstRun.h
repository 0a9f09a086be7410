#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

#include "platform/ui/CoachMarks.h"
#include "platform/ui/WhatsNewSheet.h"
#include "Controllers/Play/Onboarding.h"
#include "core/UserDefaults.h"

class QWidget;

namespace tessary {

// The player's first run: the what's-new sheet on the first launch, then the welcome card,
// then, once, the coach marks over the card's language label, save button and word.
class FirstRun final : public QObject, public CoachMarkDelegate {
    Q_OBJECT
public:
    struct Targets {
        QWidget* language;
        QWidget* save;
        QWidget* word;
    };

    // `host` is the screen the sheet and marks lie over; it owns this object and outlives it.
    // `showWelcomeCard` shows the card and then calls showInstructions().
    FirstRun(UserDefaults& defaults, QWidget* host, std::function<void()> showWelcomeCard,
             std::function<Targets()> targets);

    // While the catalogue is on its way: makes the sheet ready, if the user is to see it, a
    // step per turn of the event loop so the window stays responsive meanwhile.
    void prepare();
    // Runs when the catalogue has arrived: the sheet first when the user has not seen it,
    // presented once it is ready (at once when prepare() has finished), else the welcome card.
    void start();
    // Started, and the sheet or the welcome card is up.
    bool shown() const { return presented_; }
    void showInstructions();
    void coachMarkDidDismiss(CoachMark* mark, bool didTapTarget) override;

private:
    ScreenType screenType() const;
    WhatsNewSheet::Fonts sheetFonts() const;
    WhatsNewSheet* makeSheet();
    void scheduleStep();
    void takeStep();
    void presentSheet();

    OnboardState state_;
    QWidget* host_;
    std::function<void()> showWelcomeCard_;
    std::function<Targets()> targets_;
    std::unique_ptr<CoachMarkSequence> sequence_;
    enum class Step { fonts, sheet, contents, layout, ready };
    Step step_ = Step::fonts;        // the next step towards the sheet
    QPointer<WhatsNewSheet> sheet_;  // made ahead, until it is presented
    bool waitingForPaint_ = false;
    // A zero timer, not a posted call: a call posted from a posted call runs before the
    // window's timers, so the steps would run back to back as one long block.
    QTimer stepTimer_;
    bool started_ = false;
    bool presented_ = false;
};

}  // namespace tessary
