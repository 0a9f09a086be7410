#pragma once

#include <QObject>
#include <QPointer>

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
    // Runs when the catalogue has arrived: the sheet first when the user has not seen it.
    void start();
    void showInstructions();
    void coachMarkDidDismiss(CoachMark* mark, bool didTapTarget) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ScreenType screenType() const;
    WhatsNewSheet::Fonts sheetFonts() const;
    WhatsNewSheet* makeSheet();
    void prepareStep(int step);

    OnboardState state_;
    QWidget* host_;
    std::function<void()> showWelcomeCard_;
    std::function<Targets()> targets_;
    std::unique_ptr<CoachMarkSequence> sequence_;
    QPointer<WhatsNewSheet> sheet_;  // made ahead by prepare(), until start() presents it
    bool waitingForPaint_ = false;
    bool started_ = false;
};

}  // namespace tessary
